#include "menu/next_level_pulse.h"

#include <cmath>

#include "core/content_records.h"
#include "core/data_manager.h"
#include "core/static_config.h"
#include "menu/level_info.h"
#include "platform/player_prefs.h"
#include "platform/time.h"
#include "platform/transform.h"

int32_t NextLevelPulse::NextToPlay() {
    const auto count = static_cast<int32_t>(DataManager::Instance()->levelDatas.size());
    for (int32_t level = 0; level < count; ++level) {
        const std::string key = Common::StaticConfig::LevelKey(level);
        // A level never stored reads as its button would: only the tutorial is open on a fresh install.
        const int state = Platform::PlayerPrefs::HasKey(key)
                              ? Platform::PlayerPrefs::GetInt(key)
                              : static_cast<int>(level == 0 ? Common::LevelState::UNLOCK : Common::LevelState::LOCK);
        if (state == static_cast<int>(Common::LevelState::UNLOCK)) return level;
    }
    return -1;
}

void NextLevelPulse::Update() {
    const auto* info = GetComponent<LevelInfo>();
    const bool now = info && info->levelID == NextToPlay();
    if (now && !next) age = 0.0f;
    next = now;
    float s = 1.0f;
    if (next) {
        age += Platform::Time::unscaledDeltaTime;
        s = 1.0f + swell * (0.5f - 0.5f * std::cos(6.28318531f * age / period));
    }
    transform()->localScale = {s, s, 1.0f};
}

void NextLevelPulse::OnDisable() {
    next = false;
    transform()->localScale = {1.0f, 1.0f, 1.0f};
}
