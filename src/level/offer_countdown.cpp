#include "level/offer_countdown.h"

#include <algorithm>
#include <cmath>

#include "level/panel_game_over.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/transform.h"

namespace {

constexpr const char* kSides[4] = {"Top", "Right", "Bottom", "Left"};

}  // namespace

void OfferCountdown::Start() { Pose(); }

void OfferCountdown::OnEnable() {
    for (int k = 0; k < 4; ++k) {
        Platform::Transform* side = transform()->Find(kSides[k]);
        sides[k] = side ? side->gameObject()->GetComponent<Platform::Image>() : nullptr;
    }
    left = 1.0f;
    Pose();
}

void OfferCountdown::Update() { Pose(); }

void OfferCountdown::Pose() {
    if (offer && seconds > 0.0f) left = std::clamp(offer->time / seconds, 0.0f, 1.0f);
    // The ring is one path, clockwise from the top left corner; what has run out is its first part.
    float lengths[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float total = 0.0f;
    for (int k = 0; k < 4; ++k) {
        if (sides[k]) {
            const Platform::RectTransform* r = Platform::RectTransform::Of(sides[k]->transform());
            if (r) lengths[k] = k % 2 == 0 ? r->sizeDelta.x : r->sizeDelta.y;
        }
        total += lengths[k];
    }
    const float gone = (1.0f - left) * total;
    // From green through yellow to red, and a beat in the last 30 %.
    const float hue = left;
    Platform::Color colour = hue > 0.5f ? Platform::Color(1.0f - (hue - 0.5f) * 1.4f, 0.85f, 0.3f, 1.0f)
                                        : Platform::Color(1.0f, 0.3f + 1.1f * hue, 0.25f, 1.0f);
    if (left < 0.3f && left > 0.0f) colour.a = 0.6f + 0.4f * std::abs(std::cos(left * seconds * 3.14159265f * 2.0f));
    float start = 0.0f;
    for (int k = 0; k < 4; ++k) {
        const float end = start + lengths[k];
        if (sides[k]) {
            sides[k]->SetFillAmount(std::clamp((end - gone) / lengths[k], 0.0f, 1.0f));
            sides[k]->color = colour;
        }
        start = end;
    }
}
