#pragma once
// Events that other threads (SDK callbacks, worker results) hand to the game. They are queued from any
// thread and delivered on the main thread in step 4 of the next frame, in arrival order.
#include <functional>
#include <string>

namespace Platform {

class MainThread {
public:
    // `origin` names what posted the event, for the log line if it fails.
    static void Post(std::function<void()> event, std::string origin = "platform event");

    // Runs the events queued so far (the engine calls it once per frame); a failing event is logged and
    // the next one still runs. Events posted meanwhile wait for the next frame. Answers whether any ran.
    static bool RunPending();
    // Forgets the events queued so far without running them (the end of a run); answers how many.
    static size_t DropPending();

    static void ResetForTests();
};

}  // namespace Platform
