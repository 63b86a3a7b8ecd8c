#pragma once
// Delayed calls naming a method of a component: Invoke(this, &PlayerController::GameOver, 2.66f).
// Time is scaled time counted from the frame after the one that scheduled the call; the call is due in
// the first frame in which that time reaches the delay (within a microsecond). The same method may be
// scheduled several times (each call runs). A call runs even while its receiver's object is inactive
// and is dropped only when the receiver is destroyed.
#include "platform/callback.h"
#include "platform/component.h"

namespace Platform {

class DelayedCalls {
public:
    static void Schedule(Callback<> call, double delaySeconds);
    static size_t PendingCount();

    // Step 5 of a frame.
    static void RunDue();
    static void ResetForTests();
};

template <class T>
void Invoke(T* receiver, void (T::*method)(), double delaySeconds) {
    DelayedCalls::Schedule(Callback<>::Of(receiver, method), delaySeconds);
}

}  // namespace Platform
