#pragma once
// The real level scene "StartSpace" on the content of tests/fixtures/level, for the runner, HUD and panel
// tests, with the real menu scene as the way back: level 0 a two-topic tutorial; level 1 "up or down",
// "stand still", "right"; level 2 "up", then the bound pair "right" + "left". Each level gives 9 seconds
// per topic, so the first topic, with its extra second, counts down from 10. The parts the tests reach
// are looked up by path each time the level scene is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "analytics/firebase_event.h"
#include "core/data_manager.h"
#include "core/event_center.h"
#include "core/static_config.h"
#include "level/game_controller.h"
#include "level/game_ui_manager.h"
#include "level/img_heart.h"
#include "level/panel_game_over.h"
#include "level/panel_over_time.h"
#include "level/panel_resurgence.h"
#include "level/player_controller.h"
#include "platform/animation.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/device_language.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/services/ad_simulation.h"
#include "platform/services/firebase_analytics.h"
#include "platform/text.h"
#include "platform/time.h"
#include "scenes/main_menu_scene.h"
#include "scenes/start_space_scene.h"
#include "support/game_reset.h"
#include "support/scene_objects.h"

namespace TestSupport {

// What the tests reach in the level scene.
struct LevelObjects {
    GameUIManager* hud = nullptr;
    GameController* game = nullptr;
    PlayerController* runner = nullptr;
    PanelGameOver* gameOver = nullptr;
    PanelResurgence* resurgence = nullptr;
    PanelOverTime* overTime = nullptr;
    ImgHeart* heart = nullptr;
    Platform::Text* heartText = nullptr;
    Platform::GameObject* heartAnimation = nullptr;
    Platform::GameObject* btnTiShi = nullptr;
    Platform::Transform* upPos = nullptr;
    Platform::Transform* downPos = nullptr;
    Platform::Transform* rightPos = nullptr;
    Platform::Transform* leftPos = nullptr;
    Platform::Transform* centerPos = nullptr;
};

inline LevelObjects& Level() {
    static LevelObjects objects;
    return objects;
}

// The heart animation's length, in unscaled seconds.
constexpr double kHeartAnimationSeconds = 1.0;

// Builds the level scene and looks up what the tests reach.
inline void BuildLevelScene() {
    Scenes::BuildStartSpace();
    LevelObjects& L = Level();
    L = LevelObjects();
    std::string error;
    if (!App::ObjectQuery::Resolve(App::Json{{"path", "GameUIManager"}}, error)) return;  // the level was refused
    L.hud = PartAt<GameUIManager>("GameUIManager");
    L.game = PartAt<GameController>("GameController");
    L.runner = PartAt<PlayerController>("PlayerController");
    L.gameOver = PartAt<PanelGameOver>("Canvas/panelGameOver");
    L.resurgence = PartAt<PanelResurgence>("Canvas/panelResurgence");
    L.overTime = PartAt<PanelOverTime>("Canvas/panelOverTime");
    L.heart = PartAt<ImgHeart>("Canvas/panelGameOver/ImgHeart");
    L.heartText = PartAt<Platform::Text>("Canvas/panelGameOver/ImgHeart/Text");
    L.heartAnimation = ObjectAt("Canvas/panelGameOver/ImgHeart/heartAminator");
    L.btnTiShi = ObjectAt("Canvas/panelTiShi/btnTiShi");
    L.upPos = ObjectAt("Room/upPos")->transform();
    L.downPos = ObjectAt("Room/downPos")->transform();
    L.rightPos = ObjectAt("Room/rightPos")->transform();
    L.leftPos = ObjectAt("Room/leftPos")->transform();
    L.centerPos = ObjectAt("Room/centerPos")->transform();
}

// A fresh world with the fixture content, both real scenes registered (the level with its parts looked
// up), the menu's sound player kept across loads, analytics switched on and advertisements that never
// fill unless a test asks.
class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace Platform;
        TestSupport::FreshProcess();
        Resources::SetRoot(QUIZRUN_TEST_FIXTURES "/level");
        Script::FirebaseEvent::FirebaseEvent::GetInstance()->SetFirebaseCanUse(true);
        Services::AdSimulation::fill = Services::AdFill::Never;
        Script::AD::AdManager::GetInstance()->Initialize();
        SceneManager::Register("MainMenu", Scenes::BuildMainMenu);
        SceneManager::Register("StartSpace", BuildLevelScene);
        SceneManager::LoadScene("MainMenu");
        Tick();
    }
    void TearDown() override {
        TestSupport::FreshProcess();
        Platform::Log::SetEcho(true);
    }

    static DataManager* Data() { return DataManager::Instance(); }
    static LevelObjects& L() { return Level(); }

    // Starts a level as a level button does and runs its first frame.
    static void Play(int level) {
        Data()->level = level;
        Data()->change = 0;
        Platform::SceneManager::LoadScene("StartSpace");
        Tick();
    }
    // Plays `level` past its intro run: the runner waits in the centre.
    static void PlayToCentre(int level) {
        Play(level);
        Seconds(0.5);
    }

    static void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) Platform::Engine::Tick(1.0 / 60.0);
    }
    // At least `seconds` of frames (unscaled).
    static void Seconds(double seconds) { Tick(static_cast<int>(seconds * 60.0 + 0.999)); }

    // A drag from the screen centre by (dx, dy): press in one frame, move in the next, hold.
    static void Drag(float dx, float dy) {
        const glm::vec2 c(540, 960);
        Platform::Input::SetPointer(true, c);
        Tick();
        Platform::Input::SetPointer(true, c + glm::vec2(dx, dy));
        Tick();
    }
    static void Release() {
        Platform::Input::SetPointer(false, {540, 960});
        Tick();
    }
    static void Swipe(float dx, float dy) {
        Drag(dx, dy);
        Release();
    }
    static void SwipeUp() { Swipe(0, 100); }
    static void SwipeDown() { Swipe(0, -100); }
    static void SwipeRight() { Swipe(100, 0); }
    static void SwipeLeft() { Swipe(-100, 0); }

    static void Click(Platform::GameObject* target) {
        Platform::Input::QueueClick(target);
        Tick();
    }
    static void Click(Platform::Button* button) { Click(button->gameObject()); }

    // A swipe through a door that the current topic does not accept: left, or up where left is right.
    static void SwipeWrong() {
        const std::string& result = Data()->topicDataDic[static_cast<size_t>(L().game->topicLevel)].result;
        if (result.find('4') == std::string::npos)
            SwipeLeft();
        else
            SwipeUp();
    }
    // Dies on the current topic and waits for the failure panels.
    static void DieAndWaitForPanels() {
        SwipeWrong();
        Seconds(0.4 + 2.7);  // the dash into the doorway, then the game-over delay
    }

    static bool Shown(Platform::GameObject* o) { return o->activeInHierarchy(); }
    static bool Shown(Platform::GameObject* parent, const std::string& child) {
        return parent->transform()->Find(child)->gameObject()->activeSelf();
    }
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : Platform::Services::FirebaseAnalytics::TakeEvents()) names.push_back(e.name);
        return names;
    }
    static int Count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    static glm::vec3 RunnerAt() { return L().runner->transform()->position(); }
};

// Analytics names the tests look for.
inline const std::string kDieEvent = "自_排行_关卡死亡次数";
inline const std::string kReviveByHeart = "自_数量_用心复活次数";
inline const std::string kReviveByAd = "自_数量_用广告复活次数";
inline const std::string kTutorialComplete = "自_流程_打通新手教学";

}  // namespace TestSupport
