/*
 * Collects events in a shared batch and hands them over in two stages. Raise posts Flush to the
 * main thread, while RaiseBetweenFrames flushes at once; Flush asks each event on the calling
 * thread what to run, then gives the answers to one worker.
 */
#include "platform/services/admob_sdk_thread.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/main_thread.h"
#include "platform/worker.h"
#include "platform/process_state.h"

namespace Platform::Services {
namespace {

std::mutex& BatchMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<AdMobSdkThread::Event>& Batch() {
    static std::vector<AdMobSdkThread::Event> batch;
    return batch;
}

}  // namespace

void AdMobSdkThread::Raise(Event event) {
    {
        std::lock_guard<std::mutex> lock(BatchMutex());
        Batch().push_back(std::move(event));
    }
    // One flush per event keeps no state that a cleared main-thread queue could leave stale; the first
    // flush takes the whole batch and the others find it empty.
    MainThread::Post(&AdMobSdkThread::Flush, "AdMob SDK");
}

void AdMobSdkThread::RaiseBetweenFrames(Event event) {
    {
        std::lock_guard<std::mutex> lock(BatchMutex());
        Batch().push_back(std::move(event));
    }
    // This takes along events still waiting from Raise, ahead of the new one, so the order of
    // asking is kept.
    Flush();
}

void AdMobSdkThread::Flush() {
    std::vector<Event> batch;
    {
        std::lock_guard<std::mutex> lock(BatchMutex());
        // Emptying the batch under the lock lets the events run without it, so one of them may
        // raise another without deadlock.
        batch.swap(Batch());
    }
    std::vector<std::function<void()>> raises;
    for (const auto& event : batch)
        if (auto raise = event()) raises.push_back(std::move(raise));
    // With nothing left to raise, no worker is started; the extra flushes end here.
    if (raises.empty()) return;
    Worker::Run([raises = std::move(raises)] {
        for (const auto& raise : raises) raise();
    });
}

void AdMobSdkThread::ResetForTests() {
    std::lock_guard<std::mutex> lock(BatchMutex());
    Batch().clear();
}

}  // namespace Platform::Services

namespace {
const Platform::ProcessState::SignUp kProcessState{"AdMobSdkThread", Platform::ProcessState::Order::Services, &Platform::Services::AdMobSdkThread::ResetForTests};
}  // namespace
