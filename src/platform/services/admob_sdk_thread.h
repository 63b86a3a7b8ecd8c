#pragma once
// The AdMob stand-in's callback thread. Every event the SDK raises is raised there, off the main thread,
// as the real SDK does; the engine waits for it before the next frame, so a game that queues the events
// to its main thread handles them in a known frame.
//
// Events are raised in batches, in the order they were asked for, one thread per batch, so that two
// events of the same frame never race each other:
// - Raise: for results that come out of the frame loop (a load completing in step 3). The batch goes to
//   the SDK thread from step 4 of the same frame, so the game handles it in the next frame.
// - RaiseBetweenFrames: for the end of a full-screen advertisement, which comes while the game is paused
//   between frames; the batch goes to the SDK thread at once and is handled in the next game frame.
//
// Whether an event still goes out is decided on the main thread when its batch is handed over (an
// object destroyed by then raises nothing), never by a race with the game's frame.
#include <functional>

namespace Platform::Services {

class AdMobSdkThread {
public:
    // Runs on the main thread at hand-over; answers what to run on the SDK thread (empty: nothing).
    using Event = std::function<std::function<void()>()>;

    static void Raise(Event event);
    static void RaiseBetweenFrames(Event event);

    // Drops events not yet handed to the SDK thread.
    static void ResetForTests();

private:
    static void Flush();
};

}  // namespace Platform::Services
