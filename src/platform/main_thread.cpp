#include "platform/main_thread.h"

#include <exception>
#include <mutex>
#include <vector>

#include "platform/log.h"
#include "platform/process_state.h"

namespace Platform {
namespace {

struct QueuedEvent {
    std::function<void()> event;
    std::string origin;
};

std::mutex& QueueMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<QueuedEvent>& Queue() {
    static std::vector<QueuedEvent> queue;
    return queue;
}

}  // namespace

void MainThread::Post(std::function<void()> event, std::string origin) {
    std::lock_guard<std::mutex> lock(QueueMutex());
    Queue().push_back({std::move(event), std::move(origin)});
}

bool MainThread::RunPending() {
    std::vector<QueuedEvent> events;
    {
        std::lock_guard<std::mutex> lock(QueueMutex());
        events.swap(Queue());
    }
    for (auto& e : events) {
        try {
            e.event();
        } catch (const std::exception& ex) {
            Log::Error(e.origin + ": " + ex.what());
        } catch (...) {
            Log::Error(e.origin + ": unknown failure");
        }
    }
    return !events.empty();
}

size_t MainThread::DropPending() {
    std::vector<QueuedEvent> events;
    {
        std::lock_guard<std::mutex> lock(QueueMutex());
        events.swap(Queue());
    }
    return events.size();
}


void MainThread::ResetForTests() {
    std::lock_guard<std::mutex> lock(QueueMutex());
    Queue().clear();
}

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"MainThread", Platform::ProcessState::Order::Platform, &Platform::MainThread::ResetForTests};
}  // namespace
