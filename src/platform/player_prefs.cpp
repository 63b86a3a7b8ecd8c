#include "platform/player_prefs.h"

#include <exception>
#include <mutex>

#include "platform/log.h"
#include "platform/process_state.h"

namespace Platform {
namespace {

// The analytics readiness continuation may run on a worker thread, so every access is locked.
struct PrefsState {
    std::mutex mutex;
    std::unique_ptr<PrefStore> store = std::make_unique<MemoryPrefStore>();
    std::map<std::string, int> values;
    std::map<std::string, int> pending;
    // The last commit failure reported; a broken disk retried every frame logs once, not every frame.
    std::string commitError;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

bool CommitLocked(PrefsState& s) {
    if (s.pending.empty()) return true;
    try {
        s.store->Commit(s.pending);
    } catch (const std::exception& e) {
        // Keep the changes pending: the next frame tries again, nothing is lost while the game runs.
        if (s.commitError != e.what()) {
            s.commitError = e.what();
            Log::Error("preference store: commit failed, " + std::to_string(s.pending.size()) +
                       " changed keys kept pending: " + s.commitError);
        }
        return false;
    }
    if (!s.commitError.empty()) {
        Log::Info("preference store: commits work again, " + std::to_string(s.pending.size()) + " changed keys saved");
        s.commitError.clear();
    }
    s.pending.clear();
    return true;
}

}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.values.count(key) != 0;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.values.find(key);
    return it == s.values.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.values[key] = value;
    s.pending[key] = value;
}

void PlayerPrefs::Commit() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    CommitLocked(s);
}

size_t PlayerPrefs::PendingCount() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.pending.size();
}

void PlayerPrefs::Shutdown() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!CommitLocked(s)) {
        Log::Error("preference store: " + std::to_string(s.pending.size()) +
                   " changed keys could not be saved at exit");
    } else {
        try {
            s.store->Flush();
        } catch (const std::exception& e) {
            Log::Error(std::string("preference store: the changes of this run could not be saved at exit: ") + e.what());
        }
    }
    auto memory = std::make_unique<MemoryPrefStore>();
    memory->values = s.values;
    s.store = std::move(memory);
    s.pending.clear();
    s.commitError.clear();
}

std::map<std::string, int> PlayerPrefs::All() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.values;
}

void PlayerPrefs::DeleteAll() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.values.clear();
    s.pending.clear();
    try {
        s.store->Clear();
    } catch (const std::exception& e) {
        Log::Error(std::string("preference store: clearing failed: ") + e.what());
    }
}

void PlayerPrefs::UseStore(std::unique_ptr<PrefStore> store) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!CommitLocked(s)) {
        Log::Error("preference store: " + std::to_string(s.pending.size()) +
                   " changed keys could not be saved before switching stores");
    }
    s.store = store ? std::move(store) : std::make_unique<MemoryPrefStore>();
    s.values = s.store->LoadAll();
    s.pending.clear();
    s.commitError.clear();
}

void PlayerPrefs::ResetForTests() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.store = std::make_unique<MemoryPrefStore>();
    s.values.clear();
    s.pending.clear();
    s.commitError.clear();
}

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"PlayerPrefs", Platform::ProcessState::Order::Platform, &Platform::PlayerPrefs::ResetForTests};
}  // namespace
