#include "level/level_feedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/data_manager.h"
#include "core/event_center.h"
#include "level/game_controller.h"
#include "level/room_camera.h"
#include "platform/haptics.h"
#include "platform/mesh_renderer.h"
#include "platform/time.h"
#include "platform/transform.h"

using Utils::Event::EventCallback;
using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

namespace {

constexpr float kFlashPeak = 0.45f;    // the red veil's alpha at the failure
constexpr float kFlashSeconds = 0.6f;  // until it has cleared
constexpr float kLightSeconds = 2.2f;  // the right doors blink this long, within the 2.66 s fall
constexpr float kStampIn = 0.18f;      // the stamp slams down from large in this time

// Vibration patterns, milliseconds on and off.
const std::vector<int> kFailurePulse = {70};
const std::vector<int> kGoldPattern = {40, 60, 40, 60, 140};
const std::vector<int> kSilverPattern = {40, 80, 90};

}  // namespace

void LevelFeedback::Start() {
    EventCenter::AddListener(EventTypeGame::GameOver, EventCallback::Of(this, &LevelFeedback::GameOver));
}

void LevelFeedback::OnDestroy() {
    EventCenter::RemoveListener(EventTypeGame::GameOver, EventCallback::Of(this, &LevelFeedback::GameOver));
}

void LevelFeedback::WrongDoor() { Failure(); }

void LevelFeedback::TimeUp() {
    Failure();
    if (timeUp) timeUp->SetActive(true);
}

void LevelFeedback::Win(bool gold) { Buzz(gold ? kGoldPattern : kSilverPattern); }

void LevelFeedback::Buzz(const std::vector<int>& pattern) {
    if (DataManager::Instance()->noMute) Platform::Haptics::Vibrate(pattern);
}

void LevelFeedback::Failure() {
    Buzz(kFailurePulse);
    age = 0.0f;
    if (roomCamera) roomCamera->Shake(0.35f, 0.28f);
    LightRightDoors(true);
    Pose();
}

void LevelFeedback::GameOver(std::any) {
    if (timeUp) timeUp->SetActive(false);
    LightRightDoors(false);
}

void LevelFeedback::Update() {
    if (age < 0.0f) return;
    age += Platform::Time::unscaledDeltaTime;
    Pose();
}

void LevelFeedback::Pose() {
    if (flash) flash->color.a = kFlashPeak * std::clamp(1.0f - age / kFlashSeconds, 0.0f, 1.0f);
    if (timeUp && timeUp->activeSelf()) {
        // Down from twice its size, a little past, and settled.
        const float t = std::clamp(age / kStampIn, 0.0f, 1.0f);
        const float s = t < 1.0f ? 2.2f - 1.3f * t : 1.0f - 0.1f * std::max(0.0f, 1.0f - (age - kStampIn) / 0.12f);
        timeUp->transform()->localScale = {s, s, 1.0f};
    }
    if (lightsOn) {
        if (age >= kLightSeconds) {
            LightRightDoors(false);
        } else {
            // Blinking: on for most of each fifth of a second.
            const bool lit = std::fmod(age, 0.2f) < 0.14f;
            const Common::TopicData* topic = nullptr;
            const DataManager* data = DataManager::Instance();
            const int32_t index = gameController ? gameController->topicLevel : -1;
            if (index >= 0 && index < static_cast<int32_t>(data->topicDataDic.size()))
                topic = &data->topicDataDic[static_cast<size_t>(index)];
            Platform::MeshRenderer* doors[4] = {};
            if (gameController) {
                doors[0] = gameController->door1;
                doors[1] = gameController->door2;
                doors[2] = gameController->door3;
                doors[3] = gameController->door4;
            }
            for (int d = 0; d < 4; ++d) {
                if (!doorLights[d]) continue;
                const bool right = topic && topic->result.find(static_cast<char>('1' + d)) != std::string::npos;
                const bool standing = doors[d] && doors[d]->gameObject()->activeSelf();
                doorLights[d]->SetActive(lit && right && standing);
            }
        }
    }
}

void LevelFeedback::LightRightDoors(bool on) {
    lightsOn = on;
    if (!on)
        for (Platform::GameObject* light : doorLights)
            if (light) light->SetActive(false);
}
