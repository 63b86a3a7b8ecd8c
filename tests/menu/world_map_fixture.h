#pragma once
// A small menu scene for the world-map tests, on the content of tests/fixtures/worlds4 (four worlds
// needing silver/gold 0/0, 3/0, 6/2, 9/5; levels 0 to 12, level 3 costing 3 hearts to upgrade):
//
//   "MusicControl"                        the kept sound player
//   "Canvas"  MainMenuUIManager          with every panel and label it drives
//     "slidePage"  SlidePage
//       "content"  HorizontalSlotLayout  cards 600 units apart, child 2 at x = 0:
//         "WorldExtra0" "WorldExtra1" "World0" .. "World3"   (worldID 4, 5, 0 .. 3)
//           "Image" / "Lock" / "lock" (a 1-second lock-opening clip ending in LockCallback), "Image"
//           "Gold/Line/txt_Yellow"  "Silver/Line/txt_Blue"
//           "Level<L>"  Image, Button, LevelInfo; "img_Lock", "btn_Upgrade", "blueDiamond", "yelloDiamond"
//       "toggleGroup"  ToggleGroup, one dot per world
//
// World w shows levels 3w+1 to 3w+3; world 0 shows the tutorial level 0 first. Components are made in
// the game's order: the menu controller, then the cards and level buttons, then the pager.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/admob_utils.h"
#include "ads/pangolin_utils.h"
#include "analytics/firebase_cloud_messaging_manager.h"
#include "analytics/firebase_event.h"
#include "audio/music_control.h"
#include "core/data_manager.h"
#include "core/event_center.h"
#include "core/static_config.h"
#include "menu/blue_diamond.h"
#include "menu/level_info.h"
#include "menu/main_menu_ui_manager.h"
#include "menu/slide_page.h"
#include "menu/world_info.h"
#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/device_language.h"
#include "platform/engine.h"
#include "platform/horizontal_slot_layout.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/services/ad_simulation.h"
#include "platform/services/firebase_analytics.h"
#include "platform/services/firebase_app.h"
#include "platform/services/firebase_messaging.h"
#include "platform/text.h"
#include "platform/time.h"
#include "platform/toggle.h"
#include "platform/toggle_group.h"
#include "platform/tween.h"
#include "scenes/animation_callback.h"
#include "scenes/music_control_object.h"
#include "scenes/start_space_scene.h"
#include "support/game_reset.h"

namespace TestSupport {

constexpr int kWorlds = 4;
constexpr float kSlotWidth = 600.0f;
constexpr double kLockSeconds = 1.0;     // the lock-opening clip
constexpr double kDiamondSeconds = 0.8;  // the diamond clips
// The tint of every level button in the scene: fading must leave it as it is.
inline const Platform::Color kButtonTint{0.9f, 0.8f, 0.7f, 1.0f};

// What the tests reach in the map scene.
struct MapObjects {
    MainMenuUIManager* menu = nullptr;
    SlidePage* pager = nullptr;
    Platform::Transform* content = nullptr;
    std::map<std::string, WorldInfo*> cards;  // by object name
    std::map<int, LevelInfo*> levels;         // by level number
    std::vector<Platform::Toggle*> dots;
};

inline MapObjects& Map() {
    static MapObjects objects;
    return objects;
}

inline Platform::GameObject* MapChild(Platform::GameObject* parent, const std::string& name, bool active = true) {
    auto* o = Platform::GameObject::Create(name, parent);
    o->SetActive(active);
    return o;
}

inline Platform::Button* MapButton(Platform::GameObject* parent, const std::string& name, bool active = true) {
    auto* o = MapChild(parent, name, active);
    o->AddComponent<Platform::Image>();
    return o->AddComponent<Platform::Button>();
}

// A diamond clip that hides itself when it ends.
inline Platform::GameObject* Diamond(Platform::GameObject* button, const std::string& name) {
    auto* o = MapChild(button, name, false);
    auto* clip = o->AddComponent<Platform::Animation>();
    clip->length = kDiamondSeconds;
    clip->SetEndEvent(o->AddComponent<BlueDiamond>(), &BlueDiamond::Hide);
    return o;
}

inline WorldInfo* BuildCard(Platform::GameObject* content, const std::string& name, int worldID) {
    using namespace Platform;
    MapObjects& M = Map();
    auto* card = MapChild(content, name);
    auto* picture = MapChild(card, "Image");
    picture->transform()->localScale = glm::vec3(0.8f);
    picture->AddComponent<Image>();
    auto* lockGroup = MapChild(picture, "Lock");
    auto* opening = MapChild(lockGroup, "lock", false);
    auto* clip = opening->AddComponent<Animation>();
    clip->length = kLockSeconds;
    clip->SetEndEvent(opening->AddComponent<AnimationCallback>(), &AnimationCallback::LockCallback);
    MapChild(lockGroup, "Image")->AddComponent<Image>();

    auto* info = card->AddComponent<WorldInfo>();
    info->worldID = worldID;
    info->txt_Yellow = MapChild(MapChild(MapChild(card, "Gold"), "Line"), "txt_Yellow")->AddComponent<Text>();
    info->txt_Blue = MapChild(MapChild(MapChild(card, "Silver"), "Line"), "txt_Blue")->AddComponent<Text>();
    info->txt_Yellow->SetText("?");
    info->txt_Blue->SetText("?");

    std::vector<int> levels;
    if (worldID == 0) levels.push_back(0);
    if (worldID < kWorlds)
        for (int l = 3 * worldID + 1; l <= 3 * worldID + 3; ++l) levels.push_back(l);
    for (int l : levels) {
        auto* button = MapChild(card, "Level" + std::to_string(l));
        button->AddComponent<Image>()->color = kButtonTint;
        button->AddComponent<Button>();
        MapChild(button, "img_Lock")->AddComponent<Image>();
        MapButton(button, "btn_Upgrade", false);
        auto* level = button->AddComponent<LevelInfo>();
        level->levelID = l;
        level->worldID = worldID;
        level->blueDiamond = Diamond(button, "blueDiamond");
        level->yelloDiamond = Diamond(button, "yelloDiamond");
        info->btnLevel.push_back(button);
        M.levels[l] = level;
    }
    M.cards[name] = info;
    return info;
}

inline void BuildWorldMap() {
    using namespace Platform;
    MapObjects& M = Map();
    M = MapObjects();
    Scenes::BuildMusicControl();

    auto* canvas = GameObject::Create("Canvas");
    M.menu = canvas->AddComponent<MainMenuUIManager>();
    M.menu->silverSum = MapChild(canvas, "silverSum")->AddComponent<Text>();
    M.menu->goldSum = MapChild(canvas, "goldSum")->AddComponent<Text>();
    auto* heart = MapChild(canvas, "heart");
    M.menu->heart = heart->AddComponent<Text>();
    auto* heartClip = MapChild(heart, "heartAminator", false);
    auto* clip = heartClip->AddComponent<Animation>();
    clip->unscaledTime = true;
    clip->SetEndEvent(heartClip->AddComponent<AnimationCallback>(), &AnimationCallback::AddHearCallback);
    auto* upgrade = MapChild(canvas, "panelUpgrade", false);
    MapChild(upgrade, "Txt_Number")->AddComponent<Text>();
    MapButton(upgrade, "Btn_buy");
    MapChild(upgrade, "Txt_NotEnough", false);
    M.menu->panelUpgrade = upgrade;
    auto* getHeart = MapChild(canvas, "panelGetHeart", false);
    MapChild(getHeart, "Txt_None", false);
    M.menu->panelGetHeart = getHeart;
    M.menu->mute = MapButton(canvas, "mute");
    M.menu->play = MapButton(canvas, "play");

    auto* pagerObject = MapChild(canvas, "slidePage");
    auto* content = MapChild(pagerObject, "content");
    content->AddComponent<HorizontalSlotLayout>()->SetSlots(-2.0f * kSlotWidth, kSlotWidth, 0.0f);
    M.content = content->transform();
    BuildCard(content, "WorldExtra0", kWorlds);
    BuildCard(content, "WorldExtra1", kWorlds + 1);
    for (int w = 0; w < kWorlds; ++w) BuildCard(content, "World" + std::to_string(w), w);

    auto* dots = MapChild(pagerObject, "toggleGroup");
    auto* group = dots->AddComponent<ToggleGroup>();
    for (int p = 0; p < kWorlds; ++p) {
        auto* dot = MapChild(dots, "Toggle" + std::to_string(p));
        auto* toggle = dot->AddComponent<Toggle>();
        toggle->SetGroup(group);
        M.dots.push_back(toggle);
    }

    // The pager last: its activation takes the new-world flag that the cards must still see.
    M.pager = pagerObject->AddComponent<SlidePage>();
    M.pager->content = M.content;
    M.pager->toggleGroup = dots->transform();
    M.menu->slidePage = M.pager;
}

// A fresh world on the worlds4 content, analytics on, advertisements that never fill, and the map
// registered as "MainMenu" next to the real level scene.
class WorldMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace Platform;
        TestSupport::FreshProcess();
        Resources::SetRoot(QUIZRUN_TEST_FIXTURES "/worlds4");
        Script::FirebaseEvent::FirebaseEvent::GetInstance()->SetFirebaseCanUse(true);
        Services::AdSimulation::fill = Services::AdFill::Never;
        SceneManager::Register("MainMenu", BuildWorldMap);
        SceneManager::Register("StartSpace", Scenes::BuildStartSpace);
    }
    void TearDown() override {
        TestSupport::FreshProcess();
        Platform::Log::SetEcho(true);
    }

    static DataManager* Data() { return DataManager::Instance(); }
    static MapObjects& M() { return Map(); }
    static SlidePage* Pager() { return Map().pager; }
    static WorldInfo* Card(const std::string& name) { return Map().cards.at(name); }
    static LevelInfo* Level(int level) { return Map().levels.at(level); }

    // The stored progress the menu starts from (the menu reloads the world unlock from the store).
    static void SetWorldUnlocking(int world) {
        Platform::PlayerPrefs::SetInt(Common::StaticConfig::worldUnlocking, world);
        Data()->worldUnlocking = world;
    }
    static void StoreLevel(int level, int state) {
        Platform::PlayerPrefs::SetInt(Common::StaticConfig::LevelKey(level), state);
    }
    static int StoredLevel(int level) { return Platform::PlayerPrefs::GetInt(Common::StaticConfig::LevelKey(level)); }

    // Loads the map and runs its first frame.
    static void Open() {
        Platform::SceneManager::LoadScene("MainMenu");
        Tick();
    }

    static void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) Platform::Engine::Tick(1.0 / 60.0);
    }
    // Whole frames of the given length at 60 frames a second.
    static void Seconds(double seconds) { Tick(static_cast<int>(seconds * 60.0 + 0.5)); }

    static inline const glm::vec2 kCentre{540.0f, 960.0f};
    // Presses at `from` in one frame and moves by (dx, dy) in the next, holding.
    static void Drag(float dx, float dy, glm::vec2 from = kCentre) {
        Platform::Input::SetPointer(true, from);
        Tick();
        Platform::Input::SetPointer(true, from + glm::vec2(dx, dy));
        Tick();
    }
    static void MoveTo(glm::vec2 at) {
        Platform::Input::SetPointer(true, at);
        Tick();
    }
    static void Release() {
        Platform::Input::SetPointer(false, Platform::Input::mousePosition());
        Tick();
    }
    static void Swipe(float dx, float dy = 0.0f) {
        Drag(dx, dy);
        Release();
    }

    static void Click(Platform::GameObject* target) {
        Platform::Input::QueueClick(target);
        Tick();
    }
    static void ClickLevel(int level) { Click(Level(level)->gameObject()); }
    static Platform::GameObject* Badge(int level) {
        return Level(level)->transform()->Find("btn_Upgrade")->gameObject();
    }

    // The names of the content's children, in order.
    static std::vector<std::string> CardOrder() {
        std::vector<std::string> names;
        for (Platform::Transform* t : Map().content->Children()) names.push_back(t->gameObject()->name);
        return names;
    }
    static std::string Centred() { return Map().content->GetChild(2)->gameObject()->name; }
    static Platform::Transform* CardPicture(const std::string& name) {
        return Card(name)->transform()->Find("Image");
    }
    static Platform::GameObject* CardPart(const std::string& name, const std::string& path) {
        return Card(name)->transform()->Find(path)->gameObject();
    }
    // Which dots are on, as a string of 0 and 1.
    static std::string Dots() {
        std::string on;
        for (Platform::Toggle* t : Map().dots) on += t->isOn() ? '1' : '0';
        return on;
    }
    // The level buttons of a card that are shown.
    static int ShownButtons(const std::string& name) {
        int shown = 0;
        for (Platform::GameObject* b : Card(name)->btnLevel) shown += b->activeSelf() ? 1 : 0;
        return shown;
    }
    static float ButtonAlpha(int level) { return Level(level)->GetComponent<Platform::Image>()->color.a; }
    static bool PlayedSound(const std::vector<Platform::AudioRecord>& record, const std::string& source) {
        for (const auto& r : record)
            if (r.label == source && r.action == "play") return true;
        return false;
    }
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : Platform::Services::FirebaseAnalytics::TakeEvents()) names.push_back(e.name);
        return names;
    }
};

inline const std::string kTutorialBegin = "自_流程_开始新手教学";

}  // namespace TestSupport
