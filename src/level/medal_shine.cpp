#include "level/medal_shine.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace {
constexpr float kPi = 3.14159265358979f;
}

void MedalShine::OnEnable() {
    if (glow && glowAlpha < 0.0f) glowAlpha = glow->color.a;
    age = 0.0f;
    Pose();
}

void MedalShine::Update() {
    age += Platform::Time::unscaledDeltaTime;
    Pose();
}

void MedalShine::Pose() {
    const float breath = 0.5f - 0.5f * std::cos(2.0f * kPi * age / period);  // 0 to 1 and back
    if (glow) {
        const float s = 1.0f + 0.18f * strength * breath;
        glow->transform()->localScale = {s, s, 1.0f};
        glow->color.a = glowAlpha * (0.65f + 0.35f * breath);
    }
    // Each sparkle flares and dies in its own slot of the cycle.
    const int n = transform()->childCount();
    for (int i = 0; i < n; ++i) {
        Platform::Transform* sparkle = transform()->GetChild(i);
        const float slot = std::fmod(age / period + static_cast<float>(i) / static_cast<float>(n), 1.0f);
        const float flare = slot < 0.4f ? std::sin(kPi * slot / 0.4f) : 0.0f;
        sparkle->localScale = {flare, flare, 1.0f};
    }
}
