#include "level/swipe_hint.h"

#include <algorithm>
#include <cmath>

#include "core/data_manager.h"
#include "level/game_controller.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace {

glm::vec2 Way(int door) {
    switch (door) {
        case 1: return {0.0f, 1.0f};
        case 2: return {1.0f, 0.0f};
        case 3: return {0.0f, -1.0f};
        case 4: return {-1.0f, 0.0f};
        default: return {0.0f, 0.0f};
    }
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void SwipeHint::Awake() { rest = {transform()->localPosition.x, transform()->localPosition.y}; }

void SwipeHint::OnEnable() {
    // The first door the current topic's answer names.
    direction = 0;
    const DataManager* data = DataManager::Instance();
    const int32_t index = gameController ? gameController->topicLevel : -1;
    if (index >= 0 && index < static_cast<int32_t>(data->topicDataDic.size()))
        for (char c : data->topicDataDic[static_cast<size_t>(index)].result)
            if (c >= '1' && c <= '4') {
                direction = c - '0';
                break;
            }
    age = 0.0f;
    Pose();
}

void SwipeHint::Update() {
    age += Platform::Time::unscaledDeltaTime;
    Pose();
}

void SwipeHint::Pose() {
    const float t = std::fmod(age, period) / period;
    const glm::vec2 way = Way(direction);
    // Press (in and down a little), swipe, lift away, rest.
    const float press = Smooth(t / 0.12f);
    const float travel = Smooth((t - 0.15f) / 0.45f);
    const float lift = Smooth((t - 0.62f) / 0.16f);
    const glm::vec2 at = rest + way * (reach * (travel - 0.5f));
    transform()->localPosition = {at.x, at.y, 0.0f};
    const float s = 1.15f - 0.15f * press + 0.1f * lift;
    transform()->localScale = {s, s, 1.0f};
    if (auto* image = GetComponent<Platform::Image>()) image->color.a = press * (1.0f - lift);
}
