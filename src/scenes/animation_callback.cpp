#include "scenes/animation_callback.h"

#include "core/data_manager.h"
#include "core/event_center.h"
#include "menu/world_info.h"
#include "platform/game_object.h"

using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

void AnimationCallback::AddHearCallback() {
    gameObject()->SetActive(false);
    EventCenter::Broadcast(EventTypeGame::HeartPlayFinish);
}

void AnimationCallback::LockCallback() {
    gameObject()->SetActive(false);
    Platform::Transform* lockGroup = transform()->parent();
    if (lockGroup)
        if (Platform::Transform* closed = lockGroup->Find("Image")) closed->gameObject()->SetActive(true);
    EventCenter::Broadcast(EventTypeGame::UpdateWorldLockinfo);

    // lock -> Lock -> Image -> the card. Only the card of the centred world shows level buttons; a card
    // that has moved on keeps them hidden. The centred world is the pager's page: a step turns the page
    // at once but reorders the cards only when it ends, so a card's place would name the card leaving
    // the centre and not the one arriving.
    Platform::Transform* picture = lockGroup ? lockGroup->parent() : nullptr;
    Platform::Transform* card = picture ? picture->parent() : nullptr;
    if (!card) return;
    if (auto* info = card->gameObject()->GetComponent<WorldInfo>())
        if (info->worldID == DataManager::Instance()->pageID - 2) info->BtnShow(true, 0.3f);
}
