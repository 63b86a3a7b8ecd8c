#pragma once
// A world card's medals at a glance: one medal per level of the world, in gold or silver where the level
// was finished so, dim where it waits to be earned. It reads the stored level states whenever the card
// shows and while it is shown (an upgrade turns a silver into gold in place).
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/image.h"

class WorldMedals : public Platform::Component {
public:
    // Set in the scene: the level of each medal, and the medal pictures, in the same order.
    std::vector<int32_t> levels;
    std::vector<Platform::Image*> medals;

    void OnEnable() override;
    void Update() override;

private:
    void Show();
};
