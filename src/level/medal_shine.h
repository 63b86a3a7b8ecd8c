#pragma once
// The shine of a result's medal while its picture shows: the soft light behind it breathes, and the
// object's children (small sparkles around the medal) twinkle one after another, on real time. A gold
// medal is given a brighter light and more sparkles than a silver one.
#include "platform/component.h"
#include "platform/image.h"

class MedalShine : public Platform::Component {
public:
    Platform::Image* glow = nullptr;  // the light behind the medal
    float strength = 1.0f;            // how far the light swells (gold more than silver)
    float period = 1.4f;              // seconds of one breath

    void OnEnable() override;
    void Update() override;

private:
    void Pose();

    float age = 0.0f;
    float glowAlpha = -1.0f;  // the light's own alpha, read at the first showing
};
