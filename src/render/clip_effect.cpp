#include "render/clip_effect.h"

#include <algorithm>
#include <cmath>

namespace Render {
namespace {

constexpr float kPi = 3.14159265358979f;

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
// Overshoots past 1 and settles (an ease-out-back curve).
float Spring(float t) {
    const float c = 1.9f;
    const float u = t - 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

}  // namespace

ClipEffect ClipEffect::Of(const std::string& clip, float t) {
    t = Clamp01(std::isnan(t) ? 0.0f : t);
    ClipEffect e;
    if (clip == "heart") {
        // Three beats, each a little softer, then it fades away.
        const float beat = std::abs(std::sin(t * 3.0f * kPi));
        e.scale = 1.0f + 0.3f * beat * (1.0f - 0.5f * t);
        e.alpha = t < 0.7f ? 1.0f : 1.0f - (t - 0.7f) / 0.3f;
    } else if (clip == "lock") {
        e.scale = 1.0f + 0.9f * EaseOut(t);
        e.alpha = 1.0f - t * t;
        e.rise = 0.15f * EaseOut(t);
    } else if (clip == "blueDiamond" || clip == "yelloDiamond") {
        // In with a spring over the first third, held, then gone over the last fifth.
        e.scale = t < 0.35f ? Spring(t / 0.35f) : 1.0f;
        if (t > 0.8f) {
            const float out = (t - 0.8f) / 0.2f;
            e.alpha = 1.0f - out;
            e.scale = 1.0f + 0.3f * out;
        }
        e.alpha *= Clamp01(t / 0.1f);
    } else if (clip == "result") {
        e.scale = 0.3f + 0.7f * Spring(t);
        e.alpha = Clamp01(t / 0.3f);
    } else if (clip == "notice") {
        e.rise = -0.6f * (1.0f - Spring(t));
        e.alpha = Clamp01(t / 0.4f);
    }
    e.scale = std::max(e.scale, 0.0f);
    e.alpha = Clamp01(e.alpha);
    return e;
}

}  // namespace Render
