#include "level/animation_callback.h"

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

    // lock -> Lock -> Image -> the card. Only the centred card (child 2 of the pager's content) shows
    // level buttons; a card that has moved on keeps them hidden.
    Platform::Transform* picture = lockGroup ? lockGroup->parent() : nullptr;
    Platform::Transform* card = picture ? picture->parent() : nullptr;
    if (!card || !card->parent() || card->GetSiblingIndex() != 2) return;
    if (auto* info = card->gameObject()->GetComponent<WorldInfo>()) info->BtnShow(true, 0.3f);
}
