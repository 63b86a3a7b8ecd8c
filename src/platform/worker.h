#pragma once
// Work off the main thread. Natively each task runs on its own thread; the engine waits for every task
// started in a frame before the next frame begins, so results land on a known frame. On the web
// (no threads) a task runs on the main thread at the start of the next frame.
#include <functional>

namespace Platform {

class Worker {
public:
    static void Run(std::function<void()> task);

    // Waits until every task started so far has finished (the engine calls it between frames).
    static void WaitAll();
};

}  // namespace Platform
