// The real level scene with the game's content, through the automation driver: its named parts, the
// doors and counter following every topic, the level check, the listener order the tutorial reward
// relies on, the world-unlock notice and the designer tools.
#include "scenes/start_space_scene.h"

#include <gmock/gmock.h>

#include <cmath>

#include "core/event_center.h"
#include "level/game_ui_manager.h"
#include "level/panel_resurgence.h"
#include "platform/services/pangolin_native_ad_manager.h"
#include "support/level_session.h"
#include "support/scene_objects.h"

using App::Json;
using ::testing::Contains;
using ::testing::HasSubstr;
using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

namespace {

class StartSpaceTest : public TestSupport::LevelSession {
protected:
    // The names of an object's children, in order.
    std::vector<std::string> Children(const std::string& path) {
        return Find(path)["children"].get<std::vector<std::string>>();
    }
    std::vector<std::string> Components(const std::string& path) {
        return Find(path)["components"].get<std::vector<std::string>>();
    }

    // The emission colour of each door code.
    static std::vector<double> CodeColour(char code) {
        switch (code) {
            case '0': return {1, 1, 1, 1};
            case '1': return {1, 0, 0, 1};
            case '2': return {1, 0.9, 0, 1};
            case '3': return {0, 0.4, 1, 1};
            case '4': return {0.2, 1, 0, 1};
            default: return {};
        }
    }

    // Doors and counter against the current topic.
    void ExpectRoomShowsTheTopic() {
        const Json level = LevelState();
        const std::string color = level["entry"]["color"];
        const std::string hidden = level["entry"]["noDoors"];
        SCOPED_TRACE("topic " + level["topicLevel"].dump() + " color " + color + " noDoors " + hidden);
        for (int d = 1; d <= 4; ++d) {
            const std::string door = "Room/door" + std::to_string(d);
            const bool present = hidden == "[]" || hidden.find(static_cast<char>('0' + d)) == std::string::npos;
            EXPECT_EQ(Find(door)["activeSelf"], present) << door;
            const std::vector<double> expected = CodeColour(color[static_cast<size_t>(d)]);
            const Json emission = Find(door)["emission"];
            for (size_t c = 0; c < expected.size(); ++c)
                EXPECT_NEAR(emission[c].get<double>(), expected[c], 1e-5) << door;
            const std::vector<std::string> symbols = Children(door);
            for (int s = 0; s < 5; ++s)
                EXPECT_EQ(Find(door + "/" + symbols[static_cast<size_t>(s)])["activeSelf"], color[static_cast<size_t>(d)] == '0' + s)
                    << door << " symbol " << s;
            EXPECT_EQ(Find(door + "/Frame")["activeSelf"], true);
        }
        const int open = level["count"].get<int>() - level["topicLevel"].get<int>();
        for (int digit = 0; digit < 10; ++digit) {
            EXPECT_EQ(Find("Room/number1/" + std::to_string(digit))["activeSelf"], digit == open / 10);
            EXPECT_EQ(Find("Room/number2/" + std::to_string(digit))["activeSelf"], digit == open % 10);
        }
    }
};

}  // namespace

TEST_F(StartSpaceTest, EveryNamedPartIsThereWhereTheGameLooksForIt) {
    Load(1, 0);
    struct Part {
        const char* path;
        bool active;
        std::vector<std::string> children;  // empty: not checked
        const char* component;              // nullptr: not checked
    };
    const std::vector<std::string> door = {"Circle", "Square", "Bar", "Diamond", "Cross", "Frame"};
    const std::vector<std::string> figures = {"animator", "animationDie"};
    const std::vector<std::string> nativeAd = {"RawImage_DaTu", "Text_TiMu",        "Text_NeiRong", "ActionBacking",
                                               "Text_Button",   "RawImage_JIanTou", "Text_WangZhi"};
    const Part parts[] = {
        {"GameUIManager", true, {}, "GameUIManager"},
        {"GameController", true, {}, "GameController"},
        {"PlayerController", true, figures, "PlayerController"},
        {"PlayerController/animator", true, {}, "Animator"},
        {"PlayerController/animationDie", false, {}, "Animator"},
        {"Room/door1", true, door, "MeshRenderer"},
        {"Room/door2", true, door, "MeshRenderer"},
        {"Room/door3", true, door, "MeshRenderer"},
        {"Room/door4", true, door, "MeshRenderer"},
        {"Room/wall", true, {}, "MeshRenderer"},
        {"Room/wall4", true, {}, "MeshRenderer"},
        {"Room/floor", true, {}, "MeshRenderer"},
        {"Room/upPos/stopPoint", true, {}, nullptr},
        {"Room/downPos/stopPoint", true, {}, nullptr},
        {"Room/rightPos/stopPoint", true, {}, nullptr},
        {"Room/leftPos/stopPoint", true, {}, nullptr},
        {"Room/centerPos", true, {}, nullptr},
        {"Canvas/TopicBack/txtTopic", true, {}, "Text"},
        {"Canvas/CountdownBar/imgCountdown", true, {}, "Image"},
        {"Canvas/panelGameOver", false, {}, "PanelGameOver"},
        {"Canvas/panelGameOver/Txt_Numerator", false, {}, "Text"},
        {"Canvas/panelGameOver/ImgHeart", false, {}, "ImgHeart"},
        {"Canvas/panelGameOver/ImgHeart/Text", false, {}, "Text"},
        {"Canvas/panelGameOver/ImgHeart/heartAminator", false, {}, "AnimationCallback"},
        {"Canvas/panelGameOver/btnResurgence", false, {}, "Button"},
        {"Canvas/panelGameOver/btnKanGuangGao", false, {}, "Button"},
        {"Canvas/panelGameOver/btnClose", false, {}, "Button"},
        {"Canvas/panelWait/btnHome", false, {}, "Button"},
        {"Canvas/panelWait/btnAgain", false, {}, "Button"},
        {"Canvas/panelWait/NativeAd", false, nativeAd, "ScriptAdNative"},
        {"Canvas/panelSucceed/img_Yeall/txtUnlock", false, {}, "Text"},
        {"Canvas/panelSucceed/img_Yeall/btn_OK", false, {}, "Button"},
        {"Canvas/panelSucceed/img_Blue/txtUnlockblue", false, {}, "Text"},
        {"Canvas/panelSucceed/img_Blue/btn_OK", false, {}, "Button"},
        {"Canvas/panelSucceed/img_YeallOne", false, {}, nullptr},
        {"Canvas/panelSucceed/btnHome", false, {}, "Button"},
        {"Canvas/panelSucceed/btnAgain", false, {}, "Button"},
        {"Canvas/panelResurgence", false, {}, "PanelResurgence"},
        {"Canvas/panelResurgence/btnResurgence", false, {}, "Button"},
        {"Canvas/panelTiShi/btnTiShi", false, {}, "Button"},
        {"Canvas/panelOverTime", false, {}, "PanelOverTime"},
        {"Canvas/panelOverTime/btnGiveUp", false, {}, "Button"},
    };
    for (const Part& p : parts) {
        const Json f = Find(p.path);
        ASSERT_EQ(f["exists"], true) << p.path;
        EXPECT_EQ(f["activeInHierarchy"], p.active) << p.path;
        if (!p.children.empty()) {
            EXPECT_EQ(Children(p.path), p.children) << p.path;
        }
        if (p.component) {
            EXPECT_THAT(Components(p.path), Contains(p.component)) << p.path;
        }
    }
    EXPECT_EQ(Children("Canvas/panelTiShi").front(), "btnTiShi");
    EXPECT_EQ(Children("Room/number1").size(), 10u);
    EXPECT_EQ(Children("Room/number2").size(), 10u);

    // Door i stands in direction i, and so does its doorway spot; a wrong door's stop point lies
    // between the spot and the centre.
    const struct {
        int door;
        const char* spot;
        int axis;
        double sign;
    } directions[] = {{1, "upPos", 2, 1}, {2, "rightPos", 0, 1}, {3, "downPos", 2, -1}, {4, "leftPos", 0, -1}};
    for (const auto& d : directions) {
        const Json door = Find("Room/door" + std::to_string(d.door))["position"];
        const Json spot = Find(std::string("Room/") + d.spot)["position"];
        const Json stop = Find(std::string("Room/") + d.spot + "/stopPoint")["position"];
        EXPECT_GT(door[d.axis].get<double>() * d.sign, 4.0) << d.door;
        EXPECT_GT(spot[d.axis].get<double>() * d.sign, stop[d.axis].get<double>() * d.sign) << d.spot;
        EXPECT_GT(stop[d.axis].get<double>() * d.sign, 0.5) << d.spot;
        EXPECT_NEAR(spot[2 - d.axis].get<double>(), 0.0, 1e-6) << d.spot;
    }
}

// Every button of the canvas with the one listener the scene gives it; a button the scene adds must
// join the table. A panel's own component wires its buttons when the panel first shows, and the HUD the
// hint's when it shows the hint.
TEST_F(StartSpaceTest, EveryButtonCallsTheListenerItIsBuiltWith) {
    using TestSupport::Calls;
    using TestSupport::PartAt;
    using TestSupport::Unwired;
    Load(1, 0);
    auto* hud = PartAt<GameUIManager>("GameUIManager");
    auto* carryOn = PartAt<PanelResurgence>("Canvas/panelResurgence");
    ASSERT_TRUE(hud && carryOn);
    const std::map<std::string, TestSupport::ListenerCheck> wiring = {
        {"Canvas/panelWait/btnHome", Calls(hud, &GameUIManager::ReturnMainMenu)},  // no interstitial on the way
        {"Canvas/panelWait/btnAgain", Calls(hud, &GameUIManager::OnClickAgain)},
        {"Canvas/panelSucceed/btnHome", Calls(hud, &GameUIManager::ReturnMainMenuClose)},
        {"Canvas/panelSucceed/btnAgain", Calls(hud, &GameUIManager::OnClickAgain)},
        {"Canvas/panelSucceed/btnNext", Calls(hud, &GameUIManager::OnClickNext)},
        {"Canvas/panelSucceed/img_Yeall/btn_OK", Calls(hud, &GameUIManager::ReturnMainMenuClose)},
        {"Canvas/panelSucceed/img_Blue/btn_OK", Calls(hud, &GameUIManager::ReturnMainMenuClose)},
        {"Canvas/panelSucceed/img_YeallOne/btn_OK", Calls(hud, &GameUIManager::ReturnMainMenuClose)},
        {"Canvas/panelResurgence/btnResurgence", Calls(carryOn, &PanelResurgence::OnClickBtnResurgence)},
        {"Canvas/panelGameOver/btnResurgence", Unwired()},
        {"Canvas/panelGameOver/btnKanGuangGao", Unwired()},
        {"Canvas/panelGameOver/btnClose", Unwired()},
        {"Canvas/panelOverTime/btnResurgence", Unwired()},
        {"Canvas/panelOverTime/btnKanGuangGao", Unwired()},
        {"Canvas/panelOverTime/btnGiveUp", Unwired()},
        {"Canvas/panelTiShi/btnTiShi", Unwired()},
    };
    TestSupport::ExpectWiring("Canvas", wiring);
}

TEST_F(StartSpaceTest, TheLevelStateReportsTheControllerAndTheCurrentTopic) {
    Load(1, 0);
    const Json level = LevelState();
    EXPECT_EQ(level["topicLevel"], 0);
    EXPECT_EQ(level["count"], 11);  // level 1: ten topics and one continuation entry
    EXPECT_EQ(level["controlSwitch"], true);
    EXPECT_EQ(level["propTime"], 1.0);
    EXPECT_EQ(level["noResurrection"], true);
    // Level 1 gives 8 seconds, the first topic one more; the countdown has run since the scene's first
    // frame, 31 frames ago.
    EXPECT_NEAR(level["timeTemp"].get<double>(), 9.0 - 31.0 / 60.0, 0.02);
    for (const char* field : {"id", "englishTopic", "topic", "result", "color", "noDoors", "bindNext"})
        EXPECT_TRUE(level["entry"].contains(field)) << field;
    // The file's first entry always comes first.
    EXPECT_EQ(level["entry"]["id"], 1);

    Do({{"cmd", "load"}, {"scene", "MainMenu"}});
    EXPECT_FALSE(State().contains("level"));
}

TEST_F(StartSpaceTest, DoorsAndCounterFollowEveryTopicOfALevel) {
    // Level 2 has a hidden door, a waiting topic and a bound pair.
    Load(2, 0);
    for (int guard = 0; guard < 30 && !Active("Canvas/panelSucceed"); ++guard) {
        ExpectRoomShowsTheTopic();
        AnswerRight();
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(Active("Canvas/panelSucceed"));
}

TEST_F(StartSpaceTest, ALevelTheContentCannotPlayIsRefused) {
    const int past = static_cast<int>(DataManager::Instance()->levelDatas.size());
    const Json outside = Send({{"cmd", "load"}, {"scene", "StartSpace"}, {"level", past}, {"world", 2}});
    EXPECT_EQ(outside["ok"], false);
    EXPECT_THAT(outside["error"].get<std::string>(),
                HasSubstr("level " + std::to_string(past) + " is not in the level list"));

    DataManager::Instance()->levelDatas[3].topicData = "no_such_file";
    const Json missing = Send({{"cmd", "load"}, {"scene", "StartSpace"}, {"level", 3}, {"world", 0}});
    EXPECT_EQ(missing["ok"], false);
    EXPECT_THAT(missing["error"].get<std::string>(), HasSubstr("level 3 has no topics"));
    EXPECT_EQ(DataManager::Instance()->level, 0) << "a refused load changes nothing";
}

TEST_F(StartSpaceTest, AStaleLevelBuildsNothingAndGoesBackToTheMenu) {
    Do({{"cmd", "load"}, {"scene", "MainMenu"}});
    Do({{"cmd", "logs"}});
    DataManager::Instance()->level = 999;  // a stale value, as a broken hand-over would leave it
    Platform::SceneManager::LoadScene("StartSpace");
    Frames(1);
    EXPECT_EQ(State()["scene"], "StartSpace");
    EXPECT_FALSE(Find("GameController")["exists"].get<bool>());
    const Json logs = Do({{"cmd", "logs"}})["logs"];
    bool reported = false;
    for (const Json& line : logs)
        reported |= line["level"] == "error" && line["text"].get<std::string>().find("level 999") != std::string::npos;
    EXPECT_TRUE(reported) << logs.dump();
    Frames(1);
    EXPECT_EQ(State()["scene"], "MainMenu");
}

// The HUD reads the tutorial's stored state before the controller records the result: its listener
// comes first, so the first finish grants the hearts and the second does not.
TEST_F(StartSpaceTest, TheTutorialRewardSeesTheStateBeforeTheResultIsStored) {
    Load(0, 0);
    EXPECT_TRUE(Active("Canvas/panelTiShi"));
    EXPECT_EQ(State()["timeScale"], 0.0);
    PlayToSuccess();
    EXPECT_TRUE(Active("Canvas/panelSucceed/img_YeallOne"));
    EXPECT_FALSE(Active("Canvas/panelSucceed/img_Yeall"));
    EXPECT_EQ(State()["data"]["heart"], 3);
    EXPECT_EQ(State()["prefs"]["level0"], 3);
    EXPECT_EQ(State()["prefs"]["level1"], 1);

    // The replay button loads the level again; the old scene's listeners are gone with it.
    Click("Canvas/panelSucceed/btnAgain");
    Frames(31);
    EXPECT_EQ(EventCenter::ListenerCountForTests(EventTypeGame::UpdateLevel), 2u);
    EXPECT_FALSE(Active("Canvas/panelTiShi"));
    PlayToSuccess();
    EXPECT_TRUE(Active("Canvas/panelSucceed/img_Yeall"));
    EXPECT_FALSE(Active("Canvas/panelSucceed/img_YeallOne"));
    EXPECT_EQ(State()["data"]["heart"], 3);
}

TEST_F(StartSpaceTest, TotalsThatOpenTheNextWorldShowTheUnlockNotice) {
    // Levels 0 to 2 gold, level 3 unlocked: its gold brings both totals to the second world's 4.
    Do({{"cmd", "prefs"}, {"set", {{"level0", 3}, {"level1", 3}, {"level2", 3}, {"level3", 1}, {"silverSum", 3}, {"goldSum", 3}}}});
    Load(3, 0);
    Do({{"cmd", "events"}});
    PlayToSuccess();
    EXPECT_EQ(State()["data"]["worldUnlocking"], 1);
    EXPECT_EQ(State()["prefs"]["worldUnlocking"], 1);
    EXPECT_TRUE(Active("Canvas/panelSucceed/img_Yeall/txtUnlock"));
    EXPECT_FALSE(Active("Canvas/panelSucceed/img_Yeall/btn_OK"));
    EXPECT_EQ(Find("Canvas/panelSucceed/img_Blue/txtUnlockblue")["activeSelf"], true);
    std::vector<std::string> names;
    const Json events = Do({{"cmd", "events"}})["events"];
    for (const Json& e : events) names.push_back(e["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"自_流程_打通空间1", "自_排行_完成关卡", "自_流程_解锁空间1"}));
}

// The menu only loads the banner; the level puts it on screen and takes it down when it ends.
TEST_F(StartSpaceTest, TheBannerIsUpWhileTheLevelRuns) {
    const auto* manager = Platform::Services::PangolinNativeAdManager::Get();
    Do({{"cmd", "load"}, {"scene", "MainMenu"}});
    Frames(60);
    EXPECT_FALSE(manager->OnScreen().has_value());
    Load(1, 0);
    EXPECT_TRUE(manager->OnScreen().has_value());
    Do({{"cmd", "load"}, {"scene", "MainMenu"}});
    Frames(1);
    EXPECT_FALSE(manager->OnScreen().has_value());
}

TEST_F(StartSpaceTest, TheDoorColourTesterComesOnlyWithTheDesignerTools) {
    for (bool tools : {false, true}) {
        Scenes::DevTools::SetEnabled(tools);
        Load(1, 0);
        for (int d = 1; d <= 4; ++d) {
            const auto components = Components("Room/door" + std::to_string(d));
            EXPECT_EQ(std::find(components.begin(), components.end(), "EmissionColorTester") != components.end(), tools)
                << "door" << d << " tools " << tools;
        }
    }
}
