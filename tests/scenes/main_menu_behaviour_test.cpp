// The real menu scene played through the driver: the heart label after real trips to the level scene,
// the sound switch, the get-heart panel with the simulated rewarded video, the upgrade panel, how the
// panels hold the map and hand it back, and the menu's labels in both languages.
#include <gmock/gmock.h>

#include <fstream>
#include <map>

#include "app/automation/object_query.h"
#include "localization/get_i18n.h"
#include "platform/text.h"
#include "support/string_table_file.h"
#include "support/menu_session.h"

using App::Json;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

const std::string kHeartAnimation = "Canvas/heart/heartAnimation";

class MenuBehaviour : public TestSupport::MenuSession {};

}  // namespace

TEST_F(MenuBehaviour, HeartLabelHoldsBackTheTutorialsHeartsUntilItsAnimationEnds) {
    // The tutorial's first finish grants three hearts; coming straight back, the label counts them in
    // only when the heart animation ends. Replayed from its success panel the tutorial earns nothing
    // new: `change` stays 2, but the run home shows the full count at once, though the map never
    // showed the grant.
    for (const bool replayFromPanel : {false, true}) {
        SCOPED_TRACE(replayFromPanel ? "replayed from the success panel" : "straight back");
        Do({{"cmd", "prefs"}, {"clear", true}});
        SetPrefs({{"heart", 2}});
        OpenMenu();
        EXPECT_EQ(Text("Canvas/heart"), "2");
        EXPECT_FALSE(Shown(kHeartAnimation));

        StartLevel(0);
        PlayToSuccess();
        if (replayFromPanel) {
            Press("Canvas/panelSucceed/btnAgain");
            Frames(30);
            PlayToSuccess();
        }
        BackToMenu("Canvas/panelSucceed/btnHome");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(State()["data"]["heart"], 5);
        EXPECT_EQ(State()["data"]["change"], 2);
        if (replayFromPanel) {
            EXPECT_EQ(Text("Canvas/heart"), "5");
            EXPECT_FALSE(Shown(kHeartAnimation));
            Frames(5);
            EXPECT_FALSE(Shown(kHeartAnimation));
            continue;
        }
        EXPECT_EQ(Text("Canvas/heart"), "2");
        ASSERT_TRUE(Shown(kHeartAnimation));
        const double took = SecondsUntilHidden(kHeartAnimation);
        EXPECT_GT(took, 0.5);
        EXPECT_LE(took, 2.0);
        EXPECT_EQ(Text("Canvas/heart"), "5");
    }

    // Any other return shows the full count at once: another level's first gold, the tutorial replayed
    // from its button (which clears `change`).
    for (int level : {1, 0}) {
        SCOPED_TRACE(level);
        PlayFromMenu(level);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(State()["data"]["lastLevel"], level);
        EXPECT_EQ(Text("Canvas/heart"), "5");
        EXPECT_FALSE(Shown(kHeartAnimation));
        Frames(5);
        EXPECT_FALSE(Shown(kHeartAnimation));
    }
}

TEST_F(MenuBehaviour, SoundSwitchStoresTheChoiceAndOnlyTheUnmutingClickIsHeard) {
    SetPrefs({{"noMute", 0}});
    OpenMenu();
    EXPECT_FALSE(Shown("Canvas/mute"));
    EXPECT_TRUE(Shown("Canvas/play"));
    TakeSounds();

    Press("Canvas/play");
    EXPECT_EQ(State()["prefs"]["noMute"], 1);
    EXPECT_THAT(TakeSounds(), ElementsAre("buttonSound play"));
    EXPECT_TRUE(Shown("Canvas/mute"));
    EXPECT_FALSE(Shown("Canvas/play"));

    Press("Canvas/mute");
    EXPECT_EQ(State()["prefs"]["noMute"], 0);
    EXPECT_THAT(TakeSounds(), IsEmpty());
    EXPECT_FALSE(Shown("Canvas/mute"));
    EXPECT_TRUE(Shown("Canvas/play"));

    // The choice holds in the level scene and on the way back.
    PlayFromMenu(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_THAT(TakeSounds(), IsEmpty());
    EXPECT_FALSE(Shown("Canvas/mute"));
    EXPECT_TRUE(Shown("Canvas/play"));
}

namespace {

// The network behind the advertisements: true for AdMob, false for Pangolin.
class MenuRewardedVideo : public MenuBehaviour, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        MenuBehaviour::SetUp();
        Script::AD::AdManager::isGoogleVersion = GetParam();
    }
    void WatchToTheEnd() {
        Press("Canvas/btnGetHeart");
        ASSERT_TRUE(Shown("Canvas/panelGetHeart"));
        EXPECT_FALSE(MapTakesInput());
        DropLogs();
        Press("Canvas/panelGetHeart/btnKanShiPin");
        EXPECT_EQ(State()["adShowing"], "rewarded");
        EXPECT_TRUE(Logged("转到激励视频广告"));
        ASSERT_TRUE(TickUntil([&] { return !State().contains("adShowing"); }, 600));
        Frames(2);
    }
};

}  // namespace

TEST_P(MenuRewardedVideo, WatchedToItsEndGivesOneHeartAndHandsTheMapBack) {
    SetPrefs({{"heart", 1}});
    OpenMenu();
    Seconds(1.0);  // the menu's rewarded video has loaded
    WatchToTheEnd();
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(State()["data"]["heart"], 2);
    EXPECT_EQ(State()["prefs"]["heart"], 2);
    EXPECT_FALSE(Shown("Canvas/panelGetHeart"));
    EXPECT_TRUE(MapTakesInput());
    // The label takes the new count when the heart animation ends.
    ASSERT_TRUE(Shown(kHeartAnimation));
    EXPECT_EQ(Text("Canvas/heart"), "1");
    const double took = SecondsUntilHidden(kHeartAnimation);
    EXPECT_GT(took, 0.5);
    EXPECT_LE(took, 2.0);
    EXPECT_EQ(Text("Canvas/heart"), "2");
    EXPECT_EQ(State()["data"]["heart"], 2);
    Swipe("left");
    EXPECT_EQ(PageID(), 3);
    Seconds(0.4);

    // The next video has loaded meanwhile: another heart, one again.
    WatchToTheEnd();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(State()["data"]["heart"], 3);
    EXPECT_FALSE(Shown("Canvas/panelGetHeart"));
    SecondsUntilHidden(kHeartAnimation);
    EXPECT_EQ(Text("Canvas/heart"), "3");
}

INSTANTIATE_TEST_SUITE_P(Networks, MenuRewardedVideo, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "AdMob" : "Pangolin"); });

TEST_F(MenuBehaviour, WithoutAWatchedVideoThePanelStaysAndItsCloseHidesTheNotice) {
    struct Case {
        const char* name;
        const char* fill;
        double waitBeforeClick;  // seconds after the menu starts
        const char* viewer;
        bool notice;  // "Txt_None" shows
    };
    const Case cases[] = {
        {"the network has no fill", "never", 1.0, "watch", true},
        {"the video has not loaded yet", "always", 0.0, "watch", true},
        {"the video is closed early", "always", 1.0, "close", false},
        {"the video fails to play", "always", 1.0, "fail", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ads({{"fill", c.fill}, {"viewer", c.viewer}});
        SetPrefs({{"heart", 1}});
        OpenMenu();
        if (c.waitBeforeClick > 0) Seconds(c.waitBeforeClick);
        Press("Canvas/btnGetHeart");
        DropLogs();
        Press("Canvas/panelGetHeart/btnKanShiPin");
        TickUntil([&] { return !State().contains("adShowing"); }, 600);
        Frames(2);

        EXPECT_EQ(Shown("Canvas/panelGetHeart/Txt_None"), c.notice);
        if (c.notice) {
            EXPECT_TRUE(Logged("没有广告"));
        }
        EXPECT_TRUE(Shown("Canvas/panelGetHeart"));
        EXPECT_FALSE(MapTakesInput());
        EXPECT_EQ(State()["data"]["heart"], 1);
        EXPECT_FALSE(Shown(kHeartAnimation));

        Press("Canvas/panelGetHeart/btnClose");
        EXPECT_FALSE(Shown("Canvas/panelGetHeart"));
        EXPECT_FALSE(Shown("Canvas/panelGetHeart/Txt_None"));
        EXPECT_TRUE(MapTakesInput());
        // The next opening starts without the notice.
        Press("Canvas/btnGetHeart");
        EXPECT_FALSE(Shown("Canvas/panelGetHeart/Txt_None"));
        Press("Canvas/panelGetHeart/btnClose");
    }
}

TEST_F(MenuBehaviour, UpgradeBuysOnlyTheLevelWhosePanelIsOpen) {
    // Levels 1 (price 1), 2 and 3 (price 2) are silver; world 1 needs 3 gold, one more than a purchase gives.
    SetPrefs({{"heart", 5}, {"silverSum", 4}, {"goldSum", 1},
              {"level0", 3}, {"level1", 2}, {"level2", 2}, {"level3", 2}});
    OpenMenu();
    ASSERT_TRUE(Shown(LevelPath(1) + "/btn_Upgrade"));
    ASSERT_TRUE(Shown(LevelPath(3) + "/btn_Upgrade"));
    EXPECT_EQ(Text(CardPath(1) + "/Image/GoldCondition/Row/txt_Yellow"), "1/3");

    Press(LevelPath(1) + "/btn_Upgrade");
    EXPECT_TRUE(Shown("Canvas/panelUpgrade"));
    EXPECT_EQ(Text("Canvas/panelUpgrade/Txt_Number"), "1");
    EXPECT_FALSE(Shown("Canvas/slidePage"));
    EXPECT_FALSE(MapTakesInput());
    Press("Canvas/panelUpgrade/btnClose");
    EXPECT_FALSE(Shown("Canvas/panelUpgrade"));
    EXPECT_TRUE(Shown("Canvas/slidePage"));
    EXPECT_TRUE(MapTakesInput());

    Press(LevelPath(3) + "/btn_Upgrade");
    EXPECT_EQ(Text("Canvas/panelUpgrade/Txt_Number"), "2");
    TakeSounds();
    Press("Canvas/panelUpgrade/Btn_buy");
    const Json s = State();
    EXPECT_EQ(s["prefs"]["level3"], 3);
    EXPECT_EQ(s["prefs"]["level1"], 2);
    EXPECT_EQ(s["data"]["heart"], 3);
    EXPECT_EQ(s["prefs"]["heart"], 3);
    EXPECT_EQ(s["data"]["goldSum"], 2);
    EXPECT_EQ(s["prefs"]["goldSum"], 2);
    EXPECT_EQ(s["prefs"]["silverSum"], 4);
    EXPECT_EQ(s["data"]["worldUnlocking"], 0);
    EXPECT_FALSE(Shown("Canvas/panelUpgrade"));
    EXPECT_TRUE(Shown("Canvas/slidePage"));
    EXPECT_TRUE(MapTakesInput());
    // The shown pager rewrote the cards' totals.
    EXPECT_EQ(Text(CardPath(1) + "/Image/GoldCondition/Row/txt_Yellow"), "2/3");
    // Level 3 turns gold behind its diamond, with the upgrade sound and no click.
    EXPECT_THAT(TakeSounds(), ElementsAre("shengJiiSound play"));
    EXPECT_TRUE(Shown(LevelPath(3) + "/yelloDiamond"));
    EXPECT_EQ(Find(LevelPath(3))["sprite"], "Texture/button_lv1");
    Seconds(1.2);
    EXPECT_EQ(Find(LevelPath(3))["sprite"], "Texture/button_lv3");
    EXPECT_FALSE(Shown(LevelPath(3) + "/btn_Upgrade"));
    EXPECT_EQ(Find(LevelPath(1))["sprite"], "Texture/button_lv2");
    EXPECT_TRUE(Shown(LevelPath(1) + "/btn_Upgrade"));
    // The heart label follows when the heart animation ends.
    SecondsUntilHidden(kHeartAnimation);
    EXPECT_EQ(Text("Canvas/heart"), "3");
}

TEST_F(MenuBehaviour, TooFewHeartsFlashTheNoticeForPointFourSecondsFromTheFirstTry) {
    SetPrefs({{"heart", 1}, {"level0", 3}, {"level1", 3}, {"level2", 3}, {"level3", 2}});
    OpenMenu();
    Press(LevelPath(3) + "/btn_Upgrade");
    TakeSounds();
    Press("Canvas/panelUpgrade/Btn_buy");
    const int64_t firstTry = Frame();
    EXPECT_TRUE(Shown("Canvas/panelUpgrade/Txt_NotEnough"));
    EXPECT_THAT(TakeSounds(), ElementsAre("buttonSound play"));

    Frames(11);
    Press("Canvas/panelUpgrade/Btn_buy");  // 0.2 s later: a second hide is scheduled, none put off
    ASSERT_TRUE(TickUntil([&] { return !Shown("Canvas/panelUpgrade/Txt_NotEnough"); }, 60));
    EXPECT_EQ(Frame() - firstTry, 24);

    const Json s = State();
    EXPECT_EQ(s["data"]["heart"], 1);
    EXPECT_EQ(s["prefs"]["level3"], 2);
    EXPECT_EQ(s["data"]["goldSum"], 0);
    EXPECT_TRUE(Shown("Canvas/panelUpgrade"));
    EXPECT_FALSE(MapTakesInput());
    Frames(30);
    EXPECT_FALSE(Shown("Canvas/panelUpgrade/Txt_NotEnough"));
}

TEST_F(MenuBehaviour, APurchaseThatOpensTheNextWorldWalksThereWhenThePagerShowsAgain) {
    // One more gold opens world 1 (4 silver, 4 gold).
    SetPrefs({{"heart", 5}, {"silverSum", 4}, {"goldSum", 3},
              {"level0", 3}, {"level1", 2}, {"level2", 3}, {"level3", 3}});
    OpenMenu();
    Press(LevelPath(1) + "/btn_Upgrade");
    Press("Canvas/panelUpgrade/Btn_buy");
    EXPECT_EQ(State()["prefs"]["worldUnlocking"], 1);
    EXPECT_EQ(State()["data"]["newLock"], false);  // taken by the pager as it showed again
    EXPECT_TRUE(Shown("Canvas/slidePage"));
    EXPECT_FALSE(MapTakesInput());
    EXPECT_TRUE(Shown(CardPath(1) + "/Image/Lock"));

    // Tries to open and close a panel during the walk go nowhere and hand nothing back.
    const std::vector<std::string> tries = {"Canvas/btnGetHeart", "Canvas/panelGetHeart/btnClose",
                                            "Canvas/btnHowToPlay", "Canvas/panelHowToPlay/btnClose",
                                            LevelPath(1) + "/btn_Upgrade", "Canvas/panelUpgrade/btnClose"};
    size_t next = 0;
    ASSERT_TRUE(TickUntil(
        [&] {
            if (Shown(CardPath(1) + "/Image/Lock/lock")) return true;
            EXPECT_FALSE(MapTakesInput()) << "frame " << Frame();
            if (next < tries.size()) Send({{"cmd", "click"}, {"path", tries[next++]}});
            return false;
        },
        200));
    for (const char* panel : {"Canvas/panelGetHeart", "Canvas/panelUpgrade", "Canvas/panelHowToPlay"})
        EXPECT_FALSE(Shown(panel)) << panel;
    EXPECT_EQ(Centred(), "World1");
    // One step on: the card that left on the left comes round at the right end.
    std::vector<std::string> order = {"WorldExtra1"};
    std::string dots;
    for (size_t w = 0; w < DataManager::Instance()->worldData.size(); ++w) {
        order.push_back("World" + std::to_string(w));
        dots += w == 1 ? "1" : "0";
    }
    order.push_back("WorldExtra0");
    EXPECT_EQ(CardOrder(), order);
    EXPECT_EQ(Dots(), dots);
    EXPECT_TRUE(MapTakesInput());

    SecondsUntilHidden(CardPath(1) + "/Image/Lock/lock");
    EXPECT_FALSE(Shown(CardPath(1) + "/Image/Lock"));
    EXPECT_EQ(State()["prefs"]["level4"], 1);
    Seconds(0.3);
    EXPECT_EQ(ShownButtons(1), 3);
    EXPECT_FLOAT_EQ(Alpha(LevelPath(4)), 1.0f);
    EXPECT_EQ(Find(LevelPath(4))["interactable"], true);
}

TEST_F(MenuBehaviour, WhileAPanelIsOpenTheMapIgnoresSwipesAndLevelClicksAndEachCloseGivesThemBack) {
    struct Case {
        const char* open;
        const char* close;
        const char* panel;
    };
    const Case cases[] = {
        {"Canvas/btnGetHeart", "Canvas/panelGetHeart/btnClose", "Canvas/panelGetHeart"},
        {"Canvas/btnHowToPlay", "Canvas/panelHowToPlay/btnClose", "Canvas/panelHowToPlay"},
        {"Canvas/slidePage/content/World0/Image/Levels/Level1/btn_Upgrade", "Canvas/panelUpgrade/btnClose",
         "Canvas/panelUpgrade"},
    };
    SetPrefs({{"heart", 5}, {"level1", 2}});
    OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        Press(c.open);
        ASSERT_TRUE(Shown(c.panel));
        EXPECT_FALSE(MapTakesInput());
        Swipe("left");
        Seconds(0.5);
        EXPECT_EQ(PageID(), 2);
        TryPress(LevelPath(1));
        EXPECT_EQ(State()["scene"], "MainMenu");

        Press(c.close);
        EXPECT_FALSE(Shown(c.panel));
        EXPECT_TRUE(MapTakesInput());
        Swipe("left");
        EXPECT_EQ(PageID(), 3);
        Seconds(0.4);
        Swipe("right");
        Seconds(0.4);
        ASSERT_EQ(Centred(), "World0");
        EXPECT_TRUE(MapTakesInput());
    }
    TryPress(LevelPath(1));
    EXPECT_EQ(State()["scene"], "StartSpace");
    EXPECT_EQ(State()["data"]["level"], 1);
}

TEST_F(MenuBehaviour, PanelOpenersDoNothingWhileTheMapIsBusy) {
    SetPrefs({{"heart", 5}, {"level1", 2}});
    OpenMenu();
    const std::vector<std::string> openers = {"Canvas/btnGetHeart", "Canvas/btnHowToPlay",
                                              LevelPath(1) + "/btn_Upgrade"};
    for (const std::string& opener : openers) {
        SCOPED_TRACE(opener);
        Swipe("left");  // a step is under way
        ASSERT_FALSE(MapTakesInput());
        TakeSounds();
        TryPress(opener);
        EXPECT_THAT(TakeSounds(), Not(Contains("buttonSound play")));
        Seconds(0.4);
        EXPECT_TRUE(MapTakesInput());
        ExpectNoPanelOpen();
        EXPECT_EQ(PageID(), 3);
        Swipe("right");
        Seconds(0.4);
    }
}

// ---- Localization ----

namespace {

struct LanguageCase {
    const char* lang;   // as --lang takes it
    const char* table;  // the table the menu must show
};

class MenuLanguage : public MenuBehaviour, public ::testing::WithParamInterface<LanguageCase> {
protected:
    // Every localized label in view shows its line of `table`; the number of labels checked.
    static int CheckLabelsInView(const std::map<std::string, std::string>& table) {
        int checked = 0;
        for (Platform::GameObject* root : Platform::Engine::RootsOfScene("MainMenu")) {
            std::vector<Platform::Transform*> todo{root->transform()};
            while (!todo.empty()) {
                Platform::Transform* t = todo.back();
                todo.pop_back();
                if (!t->gameObject()->activeInHierarchy()) continue;
                for (Platform::Transform* child : t->Children()) todo.push_back(child);
                auto* localized = t->gameObject()->GetComponent<GetI18N>();
                if (!localized) continue;
                ++checked;
                if (!table.count(localized->key)) {
                    ADD_FAILURE() << t->Path() << ": no line " << localized->key;
                    continue;
                }
                EXPECT_EQ(t->gameObject()->GetComponent<Platform::Text>()->text(),
                          TestSupport::AsLabelShowsIt(table.at(localized->key)))
                    << t->Path();
            }
        }
        return checked;
    }
};

}  // namespace

TEST_P(MenuLanguage, EveryLabelInViewShowsTheTextOfTheDevicesLanguage) {
    Platform::DeviceLanguage::Set(GetParam().lang);
    I18N::ResetForTests();
    const auto table = TestSupport::StringTableFile(GetParam().table);
    ASSERT_FALSE(table.empty());
    Ads({{"fill", "never"}});
    SetPrefs({{"level1", 2}});
    OpenMenu();
    EXPECT_GT(CheckLabelsInView(table), 5) << "the map";
    // The world titles too: the world list's names are English only.
    for (int w : {0, 1})
        EXPECT_EQ(Text(CardPath(w) + "/Image/Title"), table.at("menu.world.name" + std::to_string(w)));
    Press("Canvas/btnGetHeart");
    Press("Canvas/panelGetHeart/btnKanShiPin");  // no video: the notice
    EXPECT_GT(CheckLabelsInView(table), 8) << "the get-heart panel";
    Press("Canvas/panelGetHeart/btnClose");
    Press(LevelPath(1) + "/btn_Upgrade");
    Press("Canvas/panelUpgrade/Btn_buy");  // too few hearts: the notice
    EXPECT_GT(CheckLabelsInView(table), 5) << "the upgrade panel";
    Press("Canvas/panelUpgrade/btnClose");
    Press("Canvas/btnHowToPlay");
    EXPECT_GT(CheckLabelsInView(table), 8) << "the how-to-play panel";
    EXPECT_EQ(Text("Canvas/Title"), TestSupport::AsLabelShowsIt(table.at("menu.title")));
}

INSTANTIATE_TEST_SUITE_P(MenuLanguages, MenuLanguage,
                         ::testing::Values(LanguageCase{"zh_CN", "ChineseSimplified"},
                                           LanguageCase{"ChineseSimplified", "ChineseSimplified"},
                                           LanguageCase{"English", "English"}),
                         [](const auto& info) { return std::string(info.param.lang); });
