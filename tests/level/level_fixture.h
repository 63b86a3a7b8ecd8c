#pragma once
// A small level scene for the runner, HUD and panel tests: the room with its four doors, doorway spots
// and counter, the runner with its two figures, the HUD and every panel, and the sound player, wired as
// the game wires them (the HUD made first, so its listeners come before the level controller's). The
// content is tests/fixtures/level: level 0 a two-topic tutorial; level 1 "up or down", "stand still",
// "right"; level 2 "up", then the bound pair "right" + "left". Each level gives 9 seconds per topic, so
// the first topic, with its extra second, counts down from 10.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/admob_utils.h"
#include "ads/pangolin_utils.h"
#include "analytics/firebase_event.h"
#include "audio/music_control.h"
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
#include "platform/delayed_calls.h"
#include "platform/device_language.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/player_prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/services/ad_simulation.h"
#include "platform/services/firebase_analytics.h"
#include "platform/text.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "scenes/animation_callback.h"
#include "scenes/music_control_object.h"
#include "support/game_reset.h"

namespace TestSupport {

// What the tests reach in the fixture scene.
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

inline Platform::GameObject* Child(Platform::GameObject* parent, const std::string& name, bool active = true) {
    auto* o = Platform::GameObject::Create(name, parent);
    o->SetActive(active);
    return o;
}

inline Platform::Button* MakeButton(Platform::GameObject* parent, const std::string& name) {
    auto* o = Child(parent, name);
    o->AddComponent<Platform::Image>();
    return o->AddComponent<Platform::Button>();
}

inline Platform::Transform* Spot(const std::string& name, glm::vec3 at, glm::vec3 stop) {
    auto* spot = Platform::GameObject::Create(name);
    spot->transform()->SetPosition(at);
    Platform::GameObject::Create("stop", spot)->transform()->SetPosition(stop);
    return spot->transform();
}

inline void BuildLevelScene() {
    using namespace Platform;
    LevelObjects& L = Level();
    L = LevelObjects();

    // The HUD first: its Start, and so its UpdateLevel listener, comes before the controller's.
    auto* canvas = GameObject::Create("Canvas");
    L.hud = canvas->AddComponent<GameUIManager>();
    L.hud->txtTopic = Child(canvas, "txtTopic")->AddComponent<Text>();
    auto* bar = Child(canvas, "imgCountdown")->AddComponent<Image>();
    bar->type = Image::Type::Filled;
    L.hud->imgCountdown = bar;

    auto* gameOver = Child(canvas, "panelGameOver", false);
    L.gameOver = gameOver->AddComponent<PanelGameOver>();
    L.gameOver->btnResurgence = MakeButton(gameOver, "btnResurgence");
    L.gameOver->btnKanGuangGao = MakeButton(gameOver, "btnKanGuangGao");
    L.gameOver->btnClose = MakeButton(gameOver, "btnClose");
    L.hud->Txt_Numerator = Child(gameOver, "Txt_Numerator")->AddComponent<Text>();
    auto* imgHeart = Child(gameOver, "ImgHeart");
    L.heart = imgHeart->AddComponent<ImgHeart>();
    L.heartText = Child(imgHeart, "Text")->AddComponent<Text>();
    L.heartAnimation = Child(imgHeart, "heartAminator", false);
    auto* clip = L.heartAnimation->AddComponent<Animation>();
    clip->length = kHeartAnimationSeconds;
    clip->unscaledTime = true;
    clip->SetEndEvent(L.heartAnimation->AddComponent<AnimationCallback>(), &AnimationCallback::AddHearCallback);
    L.heart->heartAminator = L.heartAnimation;
    L.hud->panelGameOver = gameOver;
    L.gameOver->gameUIManager = L.hud;

    auto* succeed = Child(canvas, "panelSucceed", false);
    for (const char* name : {"img_Yeall", "img_Blue", "img_YeallOne"}) Child(succeed, name, false);
    MakeButton(succeed, "btnHome")->onClick.AddListener(L.hud, &GameUIManager::ReturnMainMenuClose);
    MakeButton(succeed, "btnAgain")->onClick.AddListener(L.hud, &GameUIManager::OnClickAgain);
    L.hud->panelSucceed = succeed;

    auto* wait = Child(canvas, "panelWait", false);
    MakeButton(wait, "btnHome")->onClick.AddListener(L.hud, &GameUIManager::ReturnMainMenu);
    MakeButton(wait, "btnAgain")->onClick.AddListener(L.hud, &GameUIManager::OnClickAgain);
    L.hud->panelWait = wait;

    auto* resurgence = Child(canvas, "panelResurgence", false);
    L.resurgence = resurgence->AddComponent<PanelResurgence>();
    L.resurgence->btnResurgence = MakeButton(resurgence, "btnResurgence");
    L.resurgence->btnResurgence->onClick.AddListener(L.resurgence, &PanelResurgence::OnClickBtnResurgence);
    L.hud->panelResurgence = resurgence;

    auto* tiShi = Child(canvas, "panelTiShi", false);
    L.btnTiShi = MakeButton(tiShi, "btnTiShi")->gameObject();
    L.hud->panelTiShi = tiShi;

    auto* overTime = Child(canvas, "panelOverTime", false);
    L.overTime = overTime->AddComponent<PanelOverTime>();
    L.overTime->btnResurgence = MakeButton(overTime, "btnResurgence");
    L.overTime->btnKanGuangGao = MakeButton(overTime, "btnKanGuangGao");
    L.overTime->btnGiveUp = MakeButton(overTime, "btnGiveUp");

    for (auto [group, field] : {std::pair{"unlock", &GameUIManager::txtUnlock}, {"unlockBlue", &GameUIManager::txtUnlockblue}}) {
        auto* notice = Child(canvas, group);
        L.hud->*field = Child(notice, group == std::string("unlock") ? "txtUnlock" : "txtUnlockblue", false);
        Child(notice, "btn_OK");
    }

    // The room.
    auto* room = GameObject::Create("GameController");
    L.game = room->AddComponent<GameController>();
    L.hud->gameController = L.game;
    MeshRenderer** doors[] = {&L.game->door1, &L.game->door2, &L.game->door3, &L.game->door4};
    for (int i = 0; i < 4; ++i) {
        auto* door = GameObject::Create("door" + std::to_string(i + 1));
        *doors[i] = door->AddComponent<MeshRenderer>();
        for (int code = 0; code < 5; ++code) Child(door, "code" + std::to_string(code), false);
        Child(door, "frame");
    }
    MeshRenderer** surfaces[] = {&L.game->wall, &L.game->wall1, &L.game->wall2, &L.game->wall3, &L.game->wall4, &L.game->floor};
    for (MeshRenderer** s : surfaces) *s = GameObject::Create("wall")->AddComponent<MeshRenderer>();
    Transform** digits[] = {&L.game->number1, &L.game->number2};
    for (Transform** d : digits) {
        auto* number = GameObject::Create("number");
        for (int n = 0; n < 10; ++n) Child(number, std::to_string(n), false);
        *d = number->transform();
    }

    // The doorway spots, each with the point where a wrong run stops.
    L.upPos = Spot("upPos", {0, 0, 4}, {0, 0, 3});
    L.downPos = Spot("downPos", {0, 0, -4}, {0, 0, -3});
    L.rightPos = Spot("rightPos", {4, 0, 0}, {3, 0, 0});
    L.leftPos = Spot("leftPos", {-4, 0, 0}, {-3, 0, 0});
    L.centerPos = GameObject::Create("centerPos")->transform();

    auto* player = GameObject::Create("Player");
    L.runner = player->AddComponent<PlayerController>();
    auto* live = Child(player, "live");
    auto* dead = Child(player, "dead", false);
    L.runner->animator = live->AddComponent<Animator>();
    L.runner->animationDie = dead->AddComponent<Animator>();
    L.runner->upPos = L.upPos;
    L.runner->downPos = L.downPos;
    L.runner->rightPos = L.rightPos;
    L.runner->leftPos = L.leftPos;
    L.runner->centerPos = L.centerPos;
    L.runner->gameController = L.game;
    L.game->playerController = L.runner;
    L.gameOver->playerController = L.runner;
    L.resurgence->gameController = L.game;
    L.overTime->gameController = L.game;
}

// A fresh world with the fixture content, a sound player kept across loads, analytics switched on and
// advertisements that never fill unless a test asks.
class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace Platform;
        TestSupport::FreshProcess();
        Resources::SetRoot(QUIZRUN_TEST_FIXTURES "/level");
        Script::FirebaseEvent::FirebaseEvent::GetInstance()->SetFirebaseCanUse(true);
        Services::AdSimulation::fill = Services::AdFill::Never;
        Script::AD::AdManager::GetInstance()->Initialize();
        SceneManager::Register("MainMenu", [] { Scenes::BuildMusicControl(); });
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
