#pragma once
// A level button that beats gently while it is the next level to play: the lowest level of the list
// that is open but not yet finished. It reads the stored states (a finish, an upgrade or a world unlock
// changes which one it is) and scales its own object about its centre, on real time.
#include <cstdint>

#include "platform/component.h"

class LevelInfo;

class NextLevelPulse : public Platform::Component {
public:
    float period = 1.1f;   // seconds of one beat
    float swell = 0.07f;   // how much bigger at the top of a beat

    void Update() override;
    void OnDisable() override;

    // Whether this button's level is the next to play.
    bool isNext() const { return next; }
    // The lowest level of the list that is open and not finished; -1 when there is none.
    static int32_t NextToPlay();

private:
    bool next = false;
    float age = 0.0f;
};
