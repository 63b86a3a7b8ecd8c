#include "menu/world_info.h"

#include <cmath>
#include <string>

#include "core/data_manager.h"
#include "core/event_center.h"
#include "core/static_config.h"
#include "menu/level_info.h"
#include "platform/player_prefs.h"
#include "platform/tween.h"

using Utils::Event::EventCallback;
using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

const Common::WorldData* WorldInfo::Record() const {
    const auto& worlds = DataManager::Instance()->worldData;
    if (worldID < 0 || worldID >= static_cast<int32_t>(worlds.size())) return nullptr;
    return &worlds[static_cast<size_t>(worldID)];
}

void WorldInfo::OnEnable() {
    dataManager = DataManager::Instance();
    Platform::Transform* lock = transform()->Find("Image/Lock");
    imgLock = lock ? lock->gameObject() : nullptr;
    EventCenter::AddListener(EventTypeGame::UpdateWorldLockinfo, EventCallback::Of(this, &WorldInfo::UpdateInfo));

    // An extra card past the world list keeps the face the scene gave it.
    if (const Common::WorldData* world = Record()) {
        if (txt_Yellow) {
            txt_Yellow->SetText(std::to_string(dataManager->goldSum) + "/" + std::to_string(world->conditionGold));
            // A world without a gold condition shows no gold line at all.
            if (world->conditionGold == 0)
                if (Platform::Transform* line = txt_Yellow->transform()->parent())
                    if (Platform::Transform* group = line->parent()) group->gameObject()->SetActive(false);
        }
        if (txt_Blue)
            txt_Blue->SetText(std::to_string(dataManager->silverSum) + "/" + std::to_string(world->conditionSilver));
    }
    UpdateInfo({});
}

void WorldInfo::OnDisable() {
    EventCenter::RemoveListener(EventTypeGame::UpdateWorldLockinfo, EventCallback::Of(this, &WorldInfo::UpdateInfo));
}

void WorldInfo::UpdateInfo(std::any) {
    dataManager = DataManager::Instance();
    // A world just unlocked keeps its lock until the pager walks to it and opens it.
    shownLocked = Record() == nullptr || worldID > dataManager->worldUnlocking ||
                  (worldID == dataManager->worldUnlocking && dataManager->newLock);
    if (imgLock) imgLock->SetActive(shownLocked);
    if (shownLocked) return;

    // The first level of an open world is always playable.
    if (btnLevel.empty() || !btnLevel[0]) return;
    LevelInfo* first = btnLevel[0]->GetComponent<LevelInfo>();
    if (!first) return;
    const std::string key = Common::StaticConfig::LevelKey(first->levelID);
    if (!Platform::PlayerPrefs::HasKey(key) || Platform::PlayerPrefs::GetInt(key) == 0) first->Unlocking();
}

bool WorldInfo::LockShown() const { return imgLock ? imgLock->activeSelf() : shownLocked; }

void WorldInfo::BtnShow(bool show, float time) {
    // A card that arrives and leaves again quickly: the newer fade wins, so a late fade-out cannot hide
    // the buttons of a card that is back in the centre.
    for (uint64_t id : fades) Platform::Tweens::Kill(id);
    fades.clear();

    // The fade's length to the microsecond: 0.3f stands for 0.3 s, not for the double just above it,
    // which would end the fade a frame late.
    const double seconds = std::round(static_cast<double>(time) * 1e6) / 1e6;
    const bool locked = LockShown();
    for (Platform::GameObject* button : btnLevel) {
        if (!button) continue;
        LevelInfo* level = button->GetComponent<LevelInfo>();
        if (locked) {
            button->SetActive(false);
        } else if (show) {
            button->SetActive(true);
            if (!level) continue;
            level->AnimationUpdata(0.0f);
            fades.push_back(Platform::Tweens::Float(0.0f, 1.0f, seconds).OnStep(level, &LevelInfo::AnimationUpdata).id());
        } else {
            if (!level) {
                button->SetActive(false);
                continue;
            }
            fades.push_back(Platform::Tweens::Float(1.0f, 0.0f, seconds)
                                .OnStep(level, &LevelInfo::AnimationUpdata)
                                .OnComplete(level, &LevelInfo::AnimationEnd)
                                .id());
        }
    }
}
