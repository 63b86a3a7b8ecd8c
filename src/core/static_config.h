#pragma once
// The preference keys of the player's lasting progress.
#include <cstdint>
#include <string>

namespace Common {

class StaticConfig {
public:
    static inline const std::string levelInfoKey = "level";  // prefix of a level's state key
    static inline const std::string heartKey = "heart";
    static inline const std::string silverSum = "silverSum";
    static inline const std::string goldSum = "goldSum";
    static inline const std::string worldUnlocking = "worldUnlocking";
    static inline const std::string noMute = "noMute";  // 1 sound on, anything else sound off

    // The state key of a level: "level" followed by its number ("level7").
    static std::string LevelKey(int32_t level) { return levelInfoKey + std::to_string(level); }
};

}  // namespace Common
