#include "platform/worker.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "platform/log.h"

namespace Platform {
namespace {

// A task that fails is logged; it never ends the thread it runs on, nor the frame.
void RunGuarded(const std::function<void()>& task) {
    try {
        task();
    } catch (const std::exception& e) {
        Log::Error(std::string("worker task failed: ") + e.what());
    } catch (...) {
        Log::Error("worker task failed");
    }
}

}  // namespace
}  // namespace Platform

#ifdef __EMSCRIPTEN__

// No threads in a browser: a task waits on the main thread until the engine waits for the tasks, at the
// start of the next frame, and runs there; what it posts to the main thread lands in that frame, as a
// native worker's result does.
namespace Platform {
namespace {

std::vector<std::function<void()>>& Queued() {
    static std::vector<std::function<void()>> tasks;
    return tasks;
}

}  // namespace

void Worker::Run(std::function<void()> task) { Queued().push_back(std::move(task)); }

void Worker::WaitAll() {
    // A task may start further tasks: they run in the same wait.
    while (!Queued().empty()) {
        std::vector<std::function<void()>> tasks;
        tasks.swap(Queued());
        for (auto& task : tasks) RunGuarded(task);
    }
}

}  // namespace Platform

#else

#include <thread>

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
    std::thread thread([task = std::move(task)] { RunGuarded(task); });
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

#endif
