#include "level/img_heart.h"

#include <string>

#include "core/data_manager.h"
#include "core/event_center.h"
#include "platform/text.h"
#include "platform/time.h"

using Utils::Event::EventCallback;
using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

void ImgHeart::OnEnable() {
    EventCenter::AddListener(EventTypeGame::HeartPlay, EventCallback::Of(this, &ImgHeart::HeartPlay));
    EventCenter::AddListener(EventTypeGame::HeartPlayFinish, EventCallback::Of(this, &ImgHeart::UpadteInfo));
    ShowCount();
}

void ImgHeart::OnDisable() {
    EventCenter::RemoveListener(EventTypeGame::HeartPlayFinish, EventCallback::Of(this, &ImgHeart::UpadteInfo));
    EventCenter::RemoveListener(EventTypeGame::HeartPlay, EventCallback::Of(this, &ImgHeart::HeartPlay));
}

void ImgHeart::HeartPlay(std::any) {
    ShowCount();  // already the count after the heart was spent
    if (heartAminator != nullptr) heartAminator->SetActive(true);
    // The level stands still until the animation (on unscaled time) has ended.
    Platform::Time::timeScale = 0.0f;
}

void ImgHeart::UpadteInfo(std::any) {
    Platform::Time::timeScale = 1.0f;
    EventCenter::Broadcast(EventTypeGame::CloseHeartPanel);
}

void ImgHeart::ShowCount() {
    if (Platform::Transform* child = transform()->Find("Text"))
        if (auto* label = child->gameObject()->GetComponent<Platform::Text>())
            label->SetText(std::to_string(DataManager::Instance()->heart));
}
