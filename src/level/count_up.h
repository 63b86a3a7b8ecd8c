#pragma once
// A total of the success panel (gold, silver or hearts) that counts up to what the level earned: it
// shows the total as it stood when the panel appeared and, after `delay` seconds of real time, a copy of
// the icon flies from the medal into the counter for each unit earned, and the number steps up with a
// pop as each one lands. The totals themselves are DataManager's; the counter only follows them.
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/component.h"
#include "platform/text.h"
#include "platform/transform.h"

class CountUp : public Platform::Component {
public:
    enum class Total { Gold, Silver, Heart };

    Total total = Total::Gold;
    Platform::Text* label = nullptr;         // the number
    Platform::Transform* flyer = nullptr;    // the flying icon, a sibling of the counter's icon
    glm::vec2 flyFrom{0.0f};                 // where it takes off (the medal), in its parent's units
    glm::vec2 flyTo{0.0f};                   // where it lands (the counter's icon)
    float delay = 0.6f;                      // seconds before the first flight
    float flight = 0.35f;                    // seconds of one flight
    float gap = 0.3f;                        // seconds between two take-offs

    void OnEnable() override;
    void Update() override;

    // The number the counter shows now.
    int32_t shown() const { return value; }

private:
    int32_t Current() const;
    void Show();

    int32_t value = 0;
    float age = 0.0f;
    float landed = -1.0f;  // real time of the last landing, for its pop
};
