#pragma once
// A designer's tool for trying door colours in the running game: a click on its object sets the
// object's emission colour ("_EmissionColor" of its own MeshRenderer material) from the hue, saturation
// and value below, and writes the numbers to the log so a colour worth keeping can be copied into the
// door table. With a hue step, each click then moves the hue on, so repeated clicks walk the colour
// wheel. The level scene adds one to each door only when the game runs with --dev-tools.
#include "platform/color.h"
#include "platform/component.h"

class EmissionColorTester : public Platform::Component {
public:
    float hue = 0.0f;         // fraction of a full turn, 0..1 (wraps around)
    float saturation = 1.0f;  // 0..1
    float value = 1.0f;       // brightness; above 1 glows brighter than white
    float hueStep = 0.0f;     // added to the hue after each click (0: every click sets the same colour)

    // The colour a click sets with the current fields.
    Platform::Color CurrentColor() const;

    void OnMouseDown() override;
};
