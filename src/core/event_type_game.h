#pragma once
// The game's events, broadcast through the EventCenter with no payload.
#include <cstdint>

namespace Utils::Event {

enum class EventTypeGame : int32_t {
    UpdateLevel = 0,          // a topic was answered right (or shown again after a revive)
    GameOver = 1,             // the runner died a while ago
    HeartPlayFinish = 2,      // the heart animation ended
    UpdateWorldLockinfo = 3,  // a world was unlocked, or its unlock animation ended
    HeartPlay = 4,            // a heart was spent on a revive
    CloseHeartPanel = 5,      // the heart counter finished its update
    ShowPanelResurgence = 6,  // the revived runner is back in the centre
};

}  // namespace Utils::Event
