#pragma once
// The real menu scene "MainMenu" on the content of tests/fixtures/worlds4 (four worlds needing
// silver/gold 0/0, 3/0, 6/2, 9/5; levels 0 to 12, level 3 costing 3 hearts to upgrade), for the world-map
// tests, with the real level scene as the way on. The map, as the menu builds it:
//
//   "Canvas/slidePage"  SlidePage
//     "content"  HorizontalSlotLayout  cards kSlotWidth apart, child 2 at x = 0:
//       "WorldExtra0" "WorldExtra1" "World0" .. "World3"   (worldID 4, 5, 0 .. 3)
//         "Image" / "Lock" / "lock" (a 1-second lock-opening clip ending in LockCallback), "Image"
//         "Image/GoldCondition/Row/txt_Yellow"  "Image/SilverCondition/Row/txt_Blue"
//         "Image/Levels/Level<L>"  Image, Button, LevelInfo; "img_Lock", "btn_Upgrade", "blueDiamond",
//                                  "yelloDiamond"
//     "toggleGroup"  ToggleGroup, one dot per world
//
// World w shows levels 3w+1 to 3w+3; world 0 shows the tutorial level 0 first. The parts the tests
// reach are looked up by path each time the menu is built.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "analytics/firebase_event.h"
#include "audio/music_control.h"
#include "core/data_manager.h"
#include "core/event_center.h"
#include "core/static_config.h"
#include "menu/level_info.h"
#include "menu/main_menu_ui_manager.h"
#include "menu/slide_page.h"
#include "menu/world_info.h"
#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/services/ad_simulation.h"
#include "platform/services/firebase_analytics.h"
#include "platform/text.h"
#include "platform/time.h"
#include "platform/toggle.h"
#include "scenes/main_menu_scene.h"
#include "scenes/start_space_scene.h"
#include "support/game_reset.h"
#include "support/scene_objects.h"

namespace TestSupport {

constexpr int kWorlds = 4;
constexpr float kSlotWidth = 740.0f;     // a card and the gap to the next
constexpr double kLockSeconds = 1.0;     // the lock-opening clip
constexpr double kDiamondSeconds = 1.0;  // the diamond clips

// What the tests reach in the map.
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

// Builds the menu and looks up what the tests reach.
inline void BuildWorldMap() {
    Scenes::BuildMainMenu();
    MapObjects& M = Map();
    M = MapObjects();
    M.menu = PartAt<MainMenuUIManager>("Canvas");
    M.pager = PartAt<SlidePage>("Canvas/slidePage");
    M.content = ObjectAt("Canvas/slidePage/content")->transform();
    for (Platform::Transform* card : M.content->Children()) {
        const std::string name = card->gameObject()->name;
        WorldInfo* info = PartAt<WorldInfo>("Canvas/slidePage/content/" + name);
        M.cards[name] = info;
        for (Platform::GameObject* button : info->btnLevel) {
            auto* level = button->GetComponent<LevelInfo>();
            M.levels[level->levelID] = level;
        }
    }
    for (Platform::Transform* dot : ObjectAt("Canvas/slidePage/toggleGroup")->transform()->Children())
        M.dots.push_back(dot->gameObject()->GetComponent<Platform::Toggle>());
}

// A fresh world on the worlds4 content, analytics on, advertisements that never fill, and both real
// scenes registered, the menu with its parts looked up.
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
