#pragma once
// A listener of the EventCenter: a receiver object and one of its methods taking the payload. Two
// listeners are equal when they have the same receiver and the same method, so a component removes its
// listener by building an equal one again:
//
//   EventCenter::AddListener(EventTypeGame::GameOver, EventCallback::Of(this, &GameUIManager::GameOver));
//   EventCenter::RemoveListener(EventTypeGame::GameOver, EventCallback::Of(this, &GameUIManager::GameOver));
//
// It is the engine's one callback form: the receiver is tracked, and a call that reaches a destroyed
// receiver is dropped.
#include <any>

#include "platform/callback.h"

namespace Utils::Event {

using EventCallback = Platform::Callback<std::any>;

}  // namespace Utils::Event
