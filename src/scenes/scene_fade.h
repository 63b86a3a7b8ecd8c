#pragma once
// The map and the level fade into each other: when the player moves between them (DataManager's
// fadeNextScene), the scene opens under a veil in the colour of the night around both, which clears over
// `seconds` of real time (the tutorial opens frozen). Any other opening (the run's first scene, a test's
// set-up load) shows the scene as it is. The veil is a picture on the scene's canvas, over everything,
// that takes no pointer; it adds no wait, the scene plays at once beneath it.
#include "platform/component.h"
#include "platform/game_object.h"

class SceneFade : public Platform::Component {
public:
    float seconds = 0.3f;

    // The veil "sceneFade" over the whole of `canvas`; build it after everything else on the canvas.
    static SceneFade* Cover(Platform::GameObject* canvas);

    void Awake() override;
    void Update() override;

private:
    void Pose();

    float age = 0.0f;
};
