#include "level/confetti_burst.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// A fixed scatter: the same pattern for piece i on every burst, in 0..1.
float Scatter(uint32_t i, uint32_t salt) {
    uint32_t x = i * 0x9E3779B1u + salt * 0x85EBCA77u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    return static_cast<float>(x & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

}  // namespace

void ConfettiBurst::OnEnable() {
    const int count = transform()->childCount();
    pieces.assign(static_cast<size_t>(count), {});
    for (int i = 0; i < count; ++i) {
        const auto u = static_cast<uint32_t>(i);
        // Mostly upward, spread over a wide fan, some fast and some slow.
        const float angle = kPi * (0.08f + 0.84f * Scatter(u, 1));
        const float power = speed * (0.35f + 0.65f * Scatter(u, 2));
        Piece& p = pieces[static_cast<size_t>(i)];
        p.velocity = {std::cos(angle) * power, std::sin(angle) * power};
        p.flutter = 1.0f + 2.5f * Scatter(u, 3);
        p.phase = Scatter(u, 4);
        transform()->GetChild(i)->gameObject()->SetActive(true);
    }
    age = 0.0f;
    Pose();
}

void ConfettiBurst::Update() {
    if (age > seconds) return;
    age += Platform::Time::unscaledDeltaTime;
    Pose();
}

void ConfettiBurst::Pose() {
    const float fade = std::clamp((seconds - age) / (0.35f * seconds), 0.0f, 1.0f);
    for (int i = 0; i < transform()->childCount() && i < static_cast<int>(pieces.size()); ++i) {
        const Piece& p = pieces[static_cast<size_t>(i)];
        Platform::Transform* t = transform()->GetChild(i);
        if (age > seconds) {
            t->gameObject()->SetActive(false);
            continue;
        }
        // Air drag slows the flight; gravity wins in the end.
        const float drag = 1.6f;
        const float flown = (1.0f - std::exp(-drag * age)) / drag;
        const glm::vec2 at = p.velocity * flown + glm::vec2(0.0f, -0.5f * gravity * age * age);
        t->localPosition = {at.x, at.y, 0.0f};
        // A flat piece turning over: its width swings through zero.
        const float flip = std::cos(2.0f * kPi * (p.phase + p.flutter * age));
        t->localScale = {std::max(0.15f, std::abs(flip)), 1.0f, 1.0f};
        if (auto* image = t->gameObject()->GetComponent<Platform::Image>()) image->color.a = fade;
    }
}
