#pragma once
// The heart counter inside the game-over panel. A revive bought with a heart shows the new count,
// plays the heart animation with the level frozen (time scale 0; the animation runs on unscaled time)
// and, when the animation ends, unfreezes the level and tells the panel to close. It listens only while
// active. Its direct child "Text" shows the count.
#include <any>

#include "platform/component.h"
#include "platform/game_object.h"

class ImgHeart : public Platform::Component {
public:
    // The heart animation, hidden in the scene, carrying AnimationCallback.
    Platform::GameObject* heartAminator = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    // HeartPlay listener: the new count, the animation, the level frozen.
    void HeartPlay(std::any data);
    // HeartPlayFinish listener: the level runs again; CloseHeartPanel is broadcast.
    void UpadteInfo(std::any data);

private:
    void ShowCount();
};
