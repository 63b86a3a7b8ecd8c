#pragma once
// A world card of the pager: the gold and silver totals against what unlocking the world asks, a lock
// while the world is locked, and the world's level buttons while it is open and centred. It fades its
// buttons in and out as the card arrives in or leaves the centre, and opens the world's first level.
//
// The card's child "Image" holds "Lock" (shown exactly while the world is shown locked), which holds
// "lock" (the lock-opening animation) and "Image" (the closed lock). A card whose worldID lies past the
// world list is one of the pager's extra cards: it stays locked, with no level buttons.
#include <any>
#include <cstdint>
#include <vector>

#include "core/content_records.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/text.h"

class DataManager;

class WorldInfo : public Platform::Component {
public:
    int32_t worldID = 0;
    Platform::Text* txt_Yellow = nullptr;  // gold progress; its parent's parent is the gold group
    Platform::Text* txt_Blue = nullptr;    // silver progress
    std::vector<Platform::GameObject*> btnLevel;  // the level buttons; element 0 is the first level

    void OnEnable() override;
    void OnDisable() override;

    // UpdateWorldLockinfo listener (also run on activation): the lock, and the first level opened.
    void UpdateInfo(std::any data);
    // Fades every level button in (show) or out over `time` seconds; 0 shows them at once.
    void BtnShow(bool show, float time);

    Platform::GameObject* lockGroup() const { return imgLock; }

private:
    // The world's record; nullptr for a card past the world list.
    const Common::WorldData* Record() const;
    // The lock group's state, or the computed one on a card that has no lock group.
    bool LockShown() const;

    Platform::GameObject* imgLock = nullptr;
    DataManager* dataManager = nullptr;
    bool shownLocked = true;
    std::vector<uint64_t> fades;  // the running fade tweens of the buttons
};
