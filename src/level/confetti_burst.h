#pragma once
// A burst of confetti out of a result's medal: each time the object is shown, its children (small
// pictures) fly out from its centre, fall, flutter and fade within `seconds` of real time, then hide.
// The scatter is the burst's own fixed pattern, not the game's random numbers, so a burst never shifts
// a draw of the game.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/color.h"
#include "platform/component.h"

class ConfettiBurst : public Platform::Component {
public:
    float seconds = 2.4f;     // from the burst to the last piece gone
    float speed = 1500.0f;    // launch speed of the fastest piece, canvas units per second
    float gravity = 810.0f;   // canvas units per second squared

    void OnEnable() override;
    void Update() override;

    // Real seconds since the burst began.
    float elapsed() const { return age; }

private:
    struct Piece {
        glm::vec2 velocity{0.0f};
        float flutter = 0.0f;  // turns per second of its flip
        float phase = 0.0f;
    };
    void Pose();

    std::vector<Piece> pieces;
    float age = 0.0f;
};
