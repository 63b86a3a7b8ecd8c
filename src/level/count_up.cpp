#include "level/count_up.h"

#include <algorithm>
#include <string>

#include "core/data_manager.h"
#include "platform/game_object.h"
#include "platform/time.h"

void CountUp::OnEnable() {
    value = Current();
    age = 0.0f;
    landed = -1.0f;
    if (flyer) flyer->gameObject()->SetActive(false);
    Show();
}

void CountUp::Update() {
    age += Platform::Time::unscaledDeltaTime;
    const int32_t target = Current();
    if (target < value) value = target;  // spent meanwhile: never show more than there is
    const bool owed = target > value;
    // The flight of the next unit: take-offs `gap` apart from `delay` on, each landing `flight` later.
    const float start = std::max(delay, landed < 0.0f ? delay : landed + gap - flight);
    if (owed && age >= start + flight) {
        ++value;
        landed = age;
    }
    if (flyer) {
        const bool flying = target > value && age >= start;
        flyer->gameObject()->SetActive(flying);
        if (flying) {
            const float t = std::clamp((age - start) / flight, 0.0f, 1.0f);
            const glm::vec2 at = flyFrom + (flyTo - flyFrom) * (t * t);  // speeding into the counter
            // A little arc over the straight line.
            flyer->localPosition = {at.x, at.y + 120.0f * t * (1.0f - t), 0.0f};
        }
    }
    Show();
}

int32_t CountUp::Current() const {
    const DataManager* data = DataManager::Instance();
    switch (total) {
        case Total::Gold: return data->goldSum;
        case Total::Silver: return data->silverSum;
        case Total::Heart: return data->heart;
    }
    return 0;
}

void CountUp::Show() {
    if (!label) return;
    label->SetText(std::to_string(value));
    // A landing pops the number up and lets it settle.
    const float since = landed < 0.0f ? 1.0f : age - landed;
    const float pop = since < 0.3f ? 1.0f + 0.45f * (1.0f - since / 0.3f) : 1.0f;
    label->transform()->localScale = {pop, pop, 1.0f};
}
