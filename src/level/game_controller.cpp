#include "level/game_controller.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <string>

#include "ads/ad_manager.h"
#include "analytics/firebase_event.h"
#include "core/data_manager.h"
#include "core/saturating.h"
#include "core/event_center.h"
#include "core/static_config.h"
#include "platform/color.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/player_prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/transform.h"
#include "platform/utf16.h"

using Common::LevelState;
using Common::StaticConfig;
using Common::TopicData;
using Platform::PlayerPrefs;
using Utils::Event::EventCallback;
using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

namespace {

const std::string kContinuation = "[]";
constexpr int kCounterMax = 99;  // two digits

bool IsContinuation(const TopicData& t) { return t.topic == kContinuation; }

struct DoorCode {
    char16_t code;
    float hue, saturation, value;
};

// The five door codes; the decoration child of a code is the one at the code's index.
constexpr DoorCode kDoorCodes[] = {
    {u'0', 1.0f, 0.0f, 1.0f},   // white
    {u'1', 0.0f, 1.0f, 1.0f},   // red
    {u'2', 0.15f, 1.0f, 1.0f},  // yellow
    {u'3', 0.6f, 1.0f, 1.0f},   // blue
    {u'4', 0.3f, 1.0f, 1.0f},   // green
};

void SetActive(Platform::Transform* t, bool active) {
    if (t) t->gameObject()->SetActive(active);
}

}  // namespace

void GameController::Awake() {
    dataManager = DataManager::Instance();
    topicLevel = 0;
    noResurrection = true;
    dataManager->topicDataDic.clear();

    const int32_t level = dataManager->level;
    if (level < 0 || static_cast<size_t>(level) >= dataManager->levelDatas.size()) {
        Platform::Log::Error("level " + std::to_string(level) + " is not in the level list (" +
                             std::to_string(dataManager->levelDatas.size()) + " levels): no topics to play");
        return;
    }
    const std::string& file = dataManager->levelDatas[static_cast<size_t>(level)].topicData;
    std::vector<TopicData> topics = dataManager->LoadStartData(file);
    if (topics.size() > static_cast<size_t>(kCounterMax))
        Platform::Log::Error("Datas/" + file + " holds " + std::to_string(topics.size()) +
                             " topics; the counter shows at most 99");
    dataManager->topicDataDic = RandomSort(std::move(topics));
}

void GameController::Start() {
    EventCenter::AddListener(EventTypeGame::UpdateLevel, EventCallback::Of(this, &GameController::UpdateLevel));
    UpdateLevel({});
    Script::AD::AdManager::GetInstance()->ShowBanner(Script::AD::AdManager::BannerPosition::Bottom);

    const std::string material = "Material/home/" + std::to_string(dataManager->world);
    bool dressed = false;
    for (Platform::MeshRenderer* surface : {wall, wall1, wall2, wall3, wall4, floor}) {
        // Looked up per surface: every renderer gets its own fresh instance.
        if (auto loaded = Platform::Resources::LoadMaterial(material)) {
            if (surface) surface->SetMaterial(*loaded);
            dressed = true;
        }
    }
    if (!dressed) Platform::Log::Error(material + " is not a material: walls and floor stay undressed");
}

void GameController::OnDestroy() {
    EventCenter::RemoveListener(EventTypeGame::UpdateLevel, EventCallback::Of(this, &GameController::UpdateLevel));
    Script::AD::AdManager::GetInstance()->DestroyBanner();
}

void GameController::UpdateLevel(std::any) {
    // Nothing to set up, and no result to give, for a level without topics.
    if (!dataManager || dataManager->topicDataDic.empty()) return;
    // A revive can only step back from a continuation entry to its bound entry; should broken content
    // open a level with one, the index still stays on the list.
    if (topicLevel < 0) topicLevel = 0;
    if (static_cast<size_t>(topicLevel) >= dataManager->topicDataDic.size()) {
        LevelResult();
        return;
    }
    SetDoorColor(1, door1);
    SetDoorColor(2, door2);
    SetDoorColor(3, door3);
    SetDoorColor(4, door4);
    ShowTopicNumber();
    SetDoorHide();
}

void GameController::BroadcastUpdateLevel() {
    const int32_t old = topicLevel;
    ++topicLevel;
    if (old == 0) propTime = 0.0f;
    EventCenter::Broadcast(EventTypeGame::UpdateLevel);
}

std::vector<TopicData> GameController::RandomSort(std::vector<TopicData> topics) {
    std::vector<TopicData> order;
    order.reserve(topics.size());
    const std::string level = std::to_string(dataManager ? dataManager->level : 0);
    // Every draw and removal happens within the first five entries left: a deque takes them out of
    // the front in constant time, so the whole shuffle stays linear in the number of topics.
    std::deque<TopicData> list(std::make_move_iterator(topics.begin()), std::make_move_iterator(topics.end()));
    const auto at = [&](size_t i) { return list.begin() + static_cast<std::ptrdiff_t>(i); };

    // Appends list[i], and its partner when it is bound, and takes both out of the list.
    auto take = [&](size_t i) {
        order.push_back(std::move(list[i]));
        if (order.back().bindNext == 1) {
            if (i + 1 < list.size()) {
                order.push_back(std::move(list[i + 1]));
                list.erase(at(i + 1));
            } else {
                Platform::Log::Error("level " + level + ": topic " + std::to_string(order.back().id) +
                                     " is bound to a next entry that is not there; played unbound");
            }
        }
        list.erase(at(i));
    };

    if (list.empty()) return order;
    take(0);
    while (!list.empty()) {
        // While more than five are left only the first four can be drawn; otherwise all but the last
        // (the range is empty with one left, and the draw is 0).
        const bool wide = list.size() > 5;
        const size_t window = wide ? 4 : std::max<size_t>(1, list.size() - 1);
        // A continuation entry is only ever played behind its bound entry. A window holding nothing
        // else would be drawn from forever: such stray entries are left out of the play.
        const bool drawable = std::any_of(list.begin(), at(window), [](const TopicData& t) { return !IsContinuation(t); });
        if (!drawable) {
            for (size_t k = 0; k < window; ++k)
                Platform::Log::Error("level " + level + ": continuation topic " + std::to_string(list[k].id) +
                                     " follows no bound entry; left out");
            list.erase(list.begin(), at(window));
            continue;
        }
        const int i = wide ? Platform::Random::Range(0, 4)
                           : Platform::Random::Range(0, static_cast<int>(list.size()) - 1);
        if (IsContinuation(list[static_cast<size_t>(i)])) continue;  // draw again
        take(static_cast<size_t>(i));
    }
    return order;
}

const TopicData& GameController::CurrentTopic() const {
    return dataManager->topicDataDic[static_cast<size_t>(topicLevel)];
}

void GameController::SetDoorColor(int doorid, Platform::MeshRenderer* door) {
    if (!door) return;
    Platform::Transform* t = door->transform();
    // Every decoration off; the last child (the frame) is never switched.
    for (int c = 0; c + 1 < t->childCount(); ++c) SetActive(t->GetChild(c), false);

    const std::u16string codes = Platform::ToUtf16(CurrentTopic().color);
    // A `color` too short for this door leaves it as an unknown code does.
    if (static_cast<size_t>(doorid) >= codes.size()) return;
    const char16_t code = codes[static_cast<size_t>(doorid)];
    for (int index = 0; index < static_cast<int>(std::size(kDoorCodes)); ++index) {
        const DoorCode& d = kDoorCodes[index];
        if (d.code != code) continue;
        door->material().SetColor("_EmissionColor", Platform::Color::HSVToRGB(d.hue, d.saturation, d.value));
        if (index + 1 < t->childCount()) SetActive(t->GetChild(index), true);
        return;
    }
}

void GameController::SetDoorHide() {
    const std::string& hidden = CurrentTopic().noDoors;
    Platform::MeshRenderer* doors[] = {door1, door2, door3, door4};
    for (int i = 1; i <= 4; ++i) {
        if (!doors[i - 1]) continue;
        const bool show = hidden == kContinuation || hidden.find(static_cast<char>('0' + i)) == std::string::npos;
        doors[i - 1]->gameObject()->SetActive(show);
    }
}

void GameController::ShowTopicNumber() {
    const int64_t open = static_cast<int64_t>(dataManager->topicDataDic.size()) - topicLevel;
    const int n = static_cast<int>(std::clamp<int64_t>(open, 0, kCounterMax));
    for (Platform::Transform* digits : {number1, number2}) {
        if (!digits) continue;
        for (int c = 0; c < digits->childCount(); ++c) SetActive(digits->GetChild(c), false);
    }
    if (number1 && n / 10 < number1->childCount()) SetActive(number1->GetChild(n / 10), true);
    if (number2 && n % 10 < number2->childCount()) SetActive(number2->GetChild(n % 10), true);
}

void GameController::LevelResult() {
    DataManager& dm = *dataManager;
    const int32_t level = dm.level;
    dm.lastLevel = level;

    const std::string key = StaticConfig::LevelKey(level);
    const int s = PlayerPrefs::GetInt(key, 0);
    const int unlocked = static_cast<int>(LevelState::UNLOCK);
    const int silver = static_cast<int>(LevelState::SILVER);
    const int gold = static_cast<int>(LevelState::GOLD);
    bool firstFinish = false;
    if (noResurrection) {
        if (s <= unlocked) {
            Common::RaiseSaturating(dm.silverSum);
            Common::RaiseSaturating(dm.goldSum);
            PlayerPrefs::SetInt(key, gold);
            dm.change = 2;
            firstFinish = true;
        } else if (s == silver) {
            Common::RaiseSaturating(dm.goldSum);
            PlayerPrefs::SetInt(key, gold);
            dm.change = 2;
        }
    } else if (s <= unlocked) {
        Common::RaiseSaturating(dm.silverSum);
        PlayerPrefs::SetInt(key, silver);
        dm.change = 1;
        firstFinish = true;
    }

    // The tutorial reports nothing here.
    if (firstFinish && level >= 1) {
        auto* analytics = Script::FirebaseEvent::FirebaseEvent::GetInstance();
        if (level % 3 == 0) analytics->EventSpaceComplete(std::to_string(level / 3));
        analytics->EventSpaceAndLevelComplete(std::to_string(level));
    }

    // Not compared with the level count: finishing the last level stores a state for a level to come.
    const std::string nextKey = StaticConfig::LevelKey(level + 1);
    if (PlayerPrefs::GetInt(nextKey, 0) == static_cast<int>(LevelState::LOCK)) PlayerPrefs::SetInt(nextKey, unlocked);

    PlayerPrefs::SetInt(StaticConfig::goldSum, dm.goldSum);
    PlayerPrefs::SetInt(StaticConfig::silverSum, dm.silverSum);
    dm.NextWorldUnlocking();
}
