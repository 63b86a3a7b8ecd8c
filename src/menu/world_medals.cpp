#include "menu/world_medals.h"

#include "core/content_records.h"
#include "core/static_config.h"
#include "platform/player_prefs.h"

namespace {

constexpr const char* kGold = "Texture/gold";
constexpr const char* kSilver = "Texture/silver";

}  // namespace

void WorldMedals::OnEnable() { Show(); }

void WorldMedals::Update() { Show(); }

void WorldMedals::Show() {
    for (size_t i = 0; i < levels.size() && i < medals.size(); ++i) {
        Platform::Image* medal = medals[i];
        if (!medal) continue;
        const int state = Platform::PlayerPrefs::GetInt(Common::StaticConfig::LevelKey(levels[i]), 0);
        if (state == static_cast<int>(Common::LevelState::GOLD)) {
            medal->sprite = kGold;
            medal->color = Platform::Color::White();
        } else if (state == static_cast<int>(Common::LevelState::SILVER)) {
            medal->sprite = kSilver;
            medal->color = Platform::Color::White();
        } else {
            // Still to earn: a dark, see-through silver.
            medal->sprite = kSilver;
            medal->color = Platform::Color(0.1f, 0.12f, 0.2f, 0.35f);
        }
    }
}
