#pragma once
// A clip of a fixed length that calls a named method of a component when it ends (the heart and
// diamond animations, a world card's lock opening). It plays from its start each time its object
// becomes active in the hierarchy, stops when the object is deactivated, and calls its end method once
// per play. Time counts from the frame after the play began, on scaled time, or on unscaled time for
// clips that must run while the game is frozen (time scale 0); a clip of length 0 ends in the frame it
// starts. Animations are stepped in step 7 of a frame, in creation order.
#include <cstdint>
#include <string>

#include "platform/callback.h"
#include "platform/component.h"

namespace Platform {

class Animation : public Component {
public:
    Animation();
    ~Animation() override;

    std::string clip;  // what the renderer draws (frames, effect), by name
    double length = 1.0;  // seconds
    bool unscaledTime = false;
    bool playAutomatically = true;  // play on each activation

    template <class T>
    void SetEndEvent(T* receiver, void (T::*method)()) {
        endEvent = Callback<>::Of(receiver, method);
    }
    void SetEndEvent(Callback<> call) { endEvent = std::move(call); }

    // Restarts the clip from its start (only on an object active in the hierarchy).
    void Play();
    // Stops without the end event.
    void Stop() { playing = false; }
    bool isPlaying() const { return playing; }
    double time() const { return elapsed; }
    // 0 at the start, 1 at the end.
    float normalizedTime() const;

    void OnEnable() override;
    void OnDisable() override { Stop(); }

    // Step 7 of a frame.
    static void StepAll();
    static void ResetForTests();

private:
    void Step();

    Callback<> endEvent;
    bool playing = false;
    double elapsed = 0.0;
    int64_t playFrame = 0;
    size_t registrySlot = 0;  // where this animation sits in the list of live animations
};

}  // namespace Platform
