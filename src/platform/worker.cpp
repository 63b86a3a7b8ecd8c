#include "platform/worker.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/log.h"

namespace Platform {
namespace {

std::mutex& WorkerMutex() {
    static std::mutex mutex;
    return mutex;
}
// A thread still unjoined when the process exits would abort it (std::terminate); the engine's
// shutdown waits for every task, and this joins whatever was started after it all the same.
struct RunningThreads {
    std::vector<std::thread> threads;
    ~RunningThreads() {
        for (auto& t : threads)
            if (t.joinable()) t.join();
    }
};

std::vector<std::thread>& Running() {
    static RunningThreads running;
    return running.threads;
}

}  // namespace

void Worker::Run(std::function<void()> task) {
    std::thread thread([task = std::move(task)] {
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("worker task failed: ") + e.what());
        } catch (...) {
            Log::Error("worker task failed");
        }
    });
    std::lock_guard<std::mutex> lock(WorkerMutex());
    Running().push_back(std::move(thread));
}

void Worker::WaitAll() {
    // A task may start further tasks: keep joining until none is left.
    for (;;) {
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> lock(WorkerMutex());
            threads.swap(Running());
        }
        if (threads.empty()) return;
        for (auto& t : threads) t.join();
    }
}

}  // namespace Platform
