#include "level/animation_callback.h"

#include "core/event_center.h"
#include "platform/game_object.h"

using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

void AnimationCallback::AddHearCallback() {
    gameObject()->SetActive(false);
    EventCenter::Broadcast(EventTypeGame::HeartPlayFinish);
}

// Stub: the world card's lock-opening end lands with the world map.
void AnimationCallback::LockCallback() {}
