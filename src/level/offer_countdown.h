#pragma once
// The revive offer's seconds running out, drawn as a ring around its buttons: four bars (children "Top",
// "Right", "Bottom", "Left", filled pictures) that empty clockwise from the top left with the offer's own
// countdown, from green through yellow to red, beating in its last seconds. It reads the countdown and
// never runs one of its own, so it stands still whenever the offer does (the game frozen, a heart spent,
// an advertisement on its way).
#include "platform/component.h"
#include "platform/image.h"

class PanelGameOver;

class OfferCountdown : public Platform::Component {
public:
    PanelGameOver* offer = nullptr;  // set in the scene
    float seconds = 5.0f;            // the offer's full time

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // What is left, 0 to 1, as the ring shows it.
    float shown() const { return left; }

private:
    void Pose();

    Platform::Image* sides[4] = {};  // top, right, bottom, left
    float left = 1.0f;
};
