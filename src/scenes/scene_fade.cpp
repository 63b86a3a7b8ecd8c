#include "scenes/scene_fade.h"

#include <algorithm>

#include "core/data_manager.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/time.h"
#include "scenes/palette.h"
#include "scenes/scene_kit.h"

SceneFade* SceneFade::Cover(Platform::GameObject* canvas) {
    using Scenes::Palette::kLevelBackground;
    Platform::GameObject* veil = Scenes::Kit::Stretched("sceneFade", canvas);
    Scenes::Kit::Picture(veil, Platform::Color(kLevelBackground.r, kLevelBackground.g, kLevelBackground.b, 0.0f))
        ->raycastTarget = false;
    return veil->AddComponent<SceneFade>();
}

void SceneFade::Awake() {
    DataManager* data = DataManager::Instance();
    if (!data->fadeNextScene) age = seconds;
    data->fadeNextScene = false;
    Pose();
}

void SceneFade::Update() {
    age += Platform::Time::unscaledDeltaTime;
    Pose();
    if (age >= seconds) gameObject()->SetActive(false);
}

void SceneFade::Pose() {
    const float t = seconds > 0.0f ? std::clamp(age / seconds, 0.0f, 1.0f) : 1.0f;
    if (auto* veil = GetComponent<Platform::Image>()) veil->color.a = (1.0f - t) * (1.0f - t);
}
