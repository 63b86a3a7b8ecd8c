/*
 * Keeps a process-wide list of text lines behind one mutex. Record appends through KeepLatest,
 * Take empties the list and Peek leaves it as it is; both readers return their own vector, so
 * callers hold no reference into the guarded list.
 */
#include "platform/services/admob_sdk_journal.h"

#include <mutex>
#include "platform/process_state.h"

#include "platform/services/record_limit.h"

namespace Platform::Services {
namespace {

std::mutex& JournalMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}

}  // namespace

void AdMobSdkJournal::Record(std::string line) {
    std::lock_guard<std::mutex> lock(JournalMutex());
    KeepLatest(Lines(), std::move(line));
}

std::vector<std::string> AdMobSdkJournal::Take() {
    std::lock_guard<std::mutex> lock(JournalMutex());
    std::vector<std::string> out;
    // Swapping with an empty vector hands over the lines and clears the list without copying
    // strings.
    out.swap(Lines());
    return out;
}

std::vector<std::string> AdMobSdkJournal::Peek() {
    std::lock_guard<std::mutex> lock(JournalMutex());
    return Lines();
}

void AdMobSdkJournal::ResetForTests() {
    std::lock_guard<std::mutex> lock(JournalMutex());
    Lines().clear();
}

}  // namespace Platform::Services

namespace {
const Platform::ProcessState::SignUp kProcessState{"AdMobSdkJournal", Platform::ProcessState::Order::Services, &Platform::Services::AdMobSdkJournal::ResetForTests};
}  // namespace
