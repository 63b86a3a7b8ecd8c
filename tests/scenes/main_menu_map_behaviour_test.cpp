// The real menu scene's world map played through the driver: paging by swipes and a held finger, the
// map as it was left after a level, the walk to a world that a real level has just unlocked, the cards'
// lock and progress lines, and the level buttons' states, clicks and result animations.
#include <gmock/gmock.h>

#include <algorithm>

#include "app/automation/object_query.h"
#include "platform/button.h"
#include "support/menu_session.h"

using App::Json;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

const std::string kTutorialBegin = "自_流程_开始新手教学";

class MapBehaviour : public TestSupport::MenuSession {
protected:
    // Opens the menu on a page (pageID outlives the menu, as when the player left it there).
    void OpenMenuOn(int pageID) {
        DataManager::Instance()->pageID = pageID;
        OpenMenu();
    }
    std::string Sprite(int level) { return Find(LevelPath(level))["sprite"]; }
    static int Count(const std::vector<std::string>& list, const std::string& item) {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }
};

}  // namespace

TEST_F(MapBehaviour, SwipesPastFivePercentOfTheScreenPageOneWorldAndTheEndsRefuse) {
    UseFourWorlds();
    ASSERT_EQ(Platform::Screen::width, 1080);
    struct Case {
        const char* name;
        int from;
        float dx, dy;
        int to;
    };
    const Case cases[] = {
        {"54 px left", 2, -54, 0, 2},          {"55 px left", 2, -55, 0, 3},
        {"54 px right", 3, 54, 0, 3},          {"55 px right", 3, 55, 0, 2},
        {"straight up", 3, 0, 700, 3},         {"straight down", 3, 0, -700, 3},
        {"right on the first world", 2, 300, 0, 2}, {"left on the last world", 5, -300, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMenuOn(c.from);
        TakeSounds();
        DragBy(c.dx, c.dy);
        Seconds(0.5);
        EXPECT_EQ(PageID(), c.to);
        EXPECT_EQ(Centred(), "World" + std::to_string(c.to - 2));
        EXPECT_EQ(Dots()[static_cast<size_t>(c.to - 2)], '1');
        const std::vector<std::string> slide = {"huaDongSound play"};
        EXPECT_EQ(TakeSounds(), c.to == c.from ? std::vector<std::string>{} : slide);
        EXPECT_TRUE(MapTakesInput());
    }
}

TEST_F(MapBehaviour, AHeldFingerPagesOncePerThresholdAfterEachStepEnds) {
    UseFourWorlds();
    OpenMenu();
    Pointer("down", 540);
    Frames(1);
    Pointer("move", 480);
    Frames(1);
    ASSERT_EQ(PageID(), 3);
    // Further thresholds within the step: still one page.
    Pointer("move", 300);
    Seconds(0.4);
    EXPECT_EQ(PageID(), 3);
    ASSERT_TRUE(MapTakesInput());
    // The next step is measured from where the finger was when the step ended.
    Pointer("move", 250);
    Frames(1);
    EXPECT_EQ(PageID(), 3);
    Pointer("move", 240);
    Frames(1);
    EXPECT_EQ(PageID(), 4);
    Pointer("up", 240);
    Seconds(0.5);
    EXPECT_EQ(Centred(), "World2");
}

TEST_F(MapBehaviour, LeavingOnAWorldAndComingBackShowsItCentredWithItsButtonsAtOnce) {
    UseFourWorlds();
    Ads({{"fill", "never"}});
    SetPrefs({{"worldUnlocking", 2}});
    OpenMenu();
    for (int step = 0; step < 2; ++step) {
        Swipe("left");
        Seconds(0.4);
    }
    ASSERT_EQ(Centred(), "World2");
    StartLevel(7);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(State()["data"]["world"], 2);
    // No heart and no video: a death leads to the wait panel, and its home button to the menu.
    ASSERT_TRUE(AnswerWrong());
    ASSERT_TRUE(TickUntil([&] { return Active("Canvas/panelWait"); }));
    Frames(1);
    BackToMenu("Canvas/panelWait/btnHome");
    ASSERT_FALSE(HasFatalFailure());

    // The menu's first frame.
    EXPECT_EQ(PageID(), 4);
    EXPECT_EQ(Centred(), "World2");
    EXPECT_EQ(Dots(), "0010");
    EXPECT_EQ(Find(CardPath(2) + "/Image")["scale"][0], 1.0f);
    EXPECT_EQ(Find(CardPath(0) + "/Image")["scale"][0], 0.8f);
    EXPECT_EQ(ShownButtons(2), 3);
    EXPECT_EQ(ShownButtons(0) + ShownButtons(1) + ShownButtons(3), 0);
    for (int level = 7; level <= 9; ++level) {
        SCOPED_TRACE(level);
        EXPECT_FLOAT_EQ(Alpha(LevelPath(level)), 1.0f);
        // Drawn in their stored state from the first frame on.
        const bool open = level == 7;
        EXPECT_EQ(Find(LevelPath(level))["interactable"], open);
        EXPECT_EQ(Shown(LevelPath(level) + "/img_Lock"), !open);
    }
    EXPECT_TRUE(MapTakesInput());
}

TEST_F(MapBehaviour, ALevelThatUnlocksAWorldWalksThereTwoPagesOnAndOpensItsLock) {
    // World 3 needs 9 silver and 5 gold: the first gold of level 4 gives both.
    UseFourWorlds();
    Ads({{"fill", "never"}});
    SetPrefs({{"worldUnlocking", 2}, {"silverSum", 8}, {"goldSum", 4}, {"level4", 1}});
    OpenMenu();
    Swipe("left");
    Seconds(0.4);
    ASSERT_EQ(Centred(), "World1");
    PlayFromMenu(4);
    ASSERT_FALSE(HasFatalFailure());
    const int64_t opened = Frame();

    EXPECT_EQ(State()["prefs"]["worldUnlocking"], 3);
    EXPECT_EQ(State()["data"]["newLock"], false);
    EXPECT_FALSE(MapTakesInput());
    // Just unlocked: still shown locked until the walk gets there.
    EXPECT_TRUE(Shown(CardPath(3) + "/Image/Lock"));
    EXPECT_FALSE(Shown(CardPath(2) + "/Image/Lock"));
    EXPECT_EQ(Centred(), "World1");

    // Swipes and level clicks are ignored meanwhile.
    Swipe("right");
    TryPress(LevelPath(4));
    EXPECT_EQ(State()["scene"], "MainMenu");

    std::vector<int64_t> steps;  // frames (from the menu's first) at which the page changed
    int page = PageID();
    ASSERT_TRUE(TickUntil(
        [&] {
            if (PageID() != page) {
                page = PageID();
                steps.push_back(Frame() - opened);
            }
            if (Shown(CardPath(3) + "/Image/Lock/lock")) return true;
            EXPECT_FALSE(MapTakesInput()) << "frame " << Frame() - opened;
            return false;
        },
        300));
    const int64_t lockAt = Frame() - opened;
    // 1.2 s, then two pages 0.4 s apart, then the lock 0.4 s after the second.
    EXPECT_THAT(steps, ElementsAre(72, 96));
    EXPECT_EQ(lockAt, 120);
    EXPECT_EQ(Centred(), "World3");
    EXPECT_THAT(CardOrder(), ElementsAre("World1", "World2", "World3", "WorldExtra0", "WorldExtra1", "World0"));
    EXPECT_EQ(Dots(), "0001");
    EXPECT_FALSE(Shown(CardPath(3) + "/Image/Lock/Image"));
    EXPECT_EQ(ShownButtons(3), 0);
    EXPECT_TRUE(MapTakesInput());

    // The lock opens for about a second; then the lock goes and the buttons fade in over 0.3 s.
    const double took = SecondsUntilHidden(CardPath(3) + "/Image/Lock/lock");
    EXPECT_GT(took, 0.5);
    EXPECT_LE(took, 2.0);
    EXPECT_FALSE(Shown(CardPath(3) + "/Image/Lock"));
    EXPECT_EQ(State()["prefs"]["level10"], 1);
    EXPECT_EQ(ShownButtons(3), 3);
    EXPECT_LT(Alpha(LevelPath(10)), 0.5f);
    Frames(9);
    EXPECT_GT(Alpha(LevelPath(10)), 0.5f);
    EXPECT_LT(Alpha(LevelPath(10)), 1.0f);
    Frames(9);
    EXPECT_FLOAT_EQ(Alpha(LevelPath(10)), 1.0f);
    EXPECT_EQ(Find(LevelPath(10))["interactable"], true);

    TryPress(LevelPath(10));
    EXPECT_EQ(State()["scene"], "StartSpace");
    EXPECT_EQ(State()["data"]["world"], 3);
}

TEST_F(MapBehaviour, AWalkThatReachesTheLastPageFirstEndsWithTheMapTakingInputAndTheWorldOpen) {
    // World 2 (6 silver, 2 gold) is unlocked by a level played while world 2 itself is centred: the walk
    // heads right, past it, and runs out of pages.
    UseFourWorlds();
    Ads({{"fill", "never"}});
    SetPrefs({{"worldUnlocking", 1}, {"silverSum", 5}, {"goldSum", 1}, {"level4", 1}});
    OpenMenuOn(4);
    PlayLoaded(4);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(State()["prefs"]["worldUnlocking"], 2);
    EXPECT_FALSE(MapTakesInput());

    Seconds(2.0);
    EXPECT_EQ(PageID(), 5);
    EXPECT_TRUE(MapTakesInput());
    EXPECT_FALSE(Shown(CardPath(2) + "/Image/Lock"));
    EXPECT_FALSE(Shown(CardPath(2) + "/Image/Lock/lock"));
    EXPECT_EQ(State()["prefs"]["level7"], 1);
    EXPECT_EQ(ShownButtons(3), 0);  // world 3 is still locked

    Swipe("right");
    Seconds(0.4);
    EXPECT_EQ(Centred(), "World2");
    EXPECT_EQ(ShownButtons(2), 3);
    EXPECT_EQ(Find(LevelPath(7))["interactable"], true);
}

TEST_F(MapBehaviour, CardsShowLockAndProgressByTheUnlockedWorldAndTheirConditions) {
    UseFourWorlds();
    SetPrefs({{"worldUnlocking", 1}, {"silverSum", 4}, {"goldSum", 1}});
    OpenMenu();
    struct Card {
        int world;
        bool locked;
        bool goldLine;
        const char* gold;
        const char* silver;
    };
    // Conditions (silver/gold): 0/0, 3/0, 6/2, 9/5.
    const Card cards[] = {
        {0, false, false, nullptr, "4/0"},
        {1, false, false, nullptr, "4/3"},
        {2, true, true, "1/2", "4/6"},
        {3, true, true, "1/5", "4/9"},
    };
    for (const Card& c : cards) {
        SCOPED_TRACE(c.world);
        const std::string image = CardPath(c.world) + "/Image";
        EXPECT_EQ(Shown(image + "/Lock"), c.locked);
        EXPECT_EQ(Shown(image + "/GoldCondition"), c.goldLine);
        if (c.gold) {
            EXPECT_EQ(Text(image + "/GoldCondition/Row/txt_Yellow"), c.gold);
        }
        EXPECT_TRUE(Shown(image + "/SilverCondition"));
        EXPECT_EQ(Text(image + "/SilverCondition/Row/txt_Blue"), c.silver);
    }
    // The first level of an open world is playable from the start, even on a card not centred.
    const Json prefs = State()["prefs"];
    EXPECT_EQ(prefs["level4"], 1);
    EXPECT_FALSE(prefs.contains("level7"));
    EXPECT_FALSE(prefs.contains("level10"));
    Swipe("left");
    Seconds(0.4);
    EXPECT_EQ(ShownButtons(1), 3);
    EXPECT_EQ(Find(LevelPath(4))["interactable"], true);
    EXPECT_EQ(Find(LevelPath(5))["interactable"], false);
    // A locked card shows no buttons when it arrives.
    Swipe("left");
    Seconds(0.4);
    EXPECT_EQ(Centred(), "World2");
    EXPECT_EQ(ShownButtons(2), 0);
}

TEST_F(MapBehaviour, AFreshInstallOffersTheTutorialAndLocksTheRest) {
    OpenMenu();
    struct Button {
        int level;
        int stored;
    };
    for (const Button b : {Button{0, 1}, Button{1, 0}, Button{2, 0}, Button{3, 0}}) {
        SCOPED_TRACE(b.level);
        const bool open = b.stored == 1;
        EXPECT_EQ(State()["prefs"]["level" + std::to_string(b.level)], b.stored);
        EXPECT_EQ(Find(LevelPath(b.level))["interactable"], open);
        EXPECT_EQ(Shown(LevelPath(b.level) + "/img_Lock"), !open);
        EXPECT_FALSE(Shown(LevelPath(b.level) + "/btn_Upgrade"));
        EXPECT_EQ(Sprite(b.level), "Texture/button_lv1");
    }
    EXPECT_FALSE(Send({{"cmd", "click"}, {"path", LevelPath(1)}})["ok"].get<bool>());
}

TEST_F(MapBehaviour, OnlyTheTutorialsButtonWhileItIsUnfinishedReportsItsBeginning) {
    struct Case {
        int stored0;  // the tutorial's stored state
        int level;    // the button clicked
        bool reported;
    };
    const Case cases[] = {{1, 0, true}, {2, 0, false}, {3, 0, false}, {1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " with the tutorial at " + std::to_string(c.stored0));
        SetPrefs({{"level0", c.stored0}, {"level1", 1}});
        OpenMenu();
        Frames(1);  // the analytics check has come back
        TakeEventNames();
        TryPress(LevelPath(c.level));
        ASSERT_EQ(State()["scene"], "StartSpace");
        EXPECT_EQ(State()["data"]["level"], c.level);
        EXPECT_EQ(State()["data"]["world"], 0);
        EXPECT_EQ(Count(TakeEventNames(), kTutorialBegin), c.reported ? 1 : 0);
    }
}

TEST_F(MapBehaviour, LevelClicksWaitForAStepToEnd) {
    SetPrefs({{"worldUnlocking", 1}});
    OpenMenu();
    Swipe("left");
    ASSERT_FALSE(MapTakesInput());
    for (int level : {0, 4}) {  // the card leaving and the card arriving
        TryPress(LevelPath(level));
        EXPECT_EQ(State()["scene"], "MainMenu") << level;
    }
    Seconds(0.4);
    TryPress(LevelPath(4));
    EXPECT_EQ(State()["scene"], "StartSpace");
    EXPECT_EQ(State()["data"]["level"], 4);
    EXPECT_EQ(State()["data"]["world"], 1);
}

TEST_F(MapBehaviour, TheLevelJustFinishedShowsItsDiamondThenItsNewPicture) {
    struct Case {
        const char* name;
        bool revive;
        const char* diamond;
        const char* picture;
        bool badge;
    };
    const Case cases[] = {
        {"silver", true, "blueDiamond", "Texture/button_lv2", true},
        {"gold", false, "yelloDiamond", "Texture/button_lv3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Do({{"cmd", "prefs"}, {"clear", true}});
        SetPrefs({{"heart", 1}, {"level0", 3}, {"level1", 1}});
        OpenMenu();
        StartLevel(1);
        ASSERT_FALSE(HasFatalFailure());
        if (c.revive) {
            ASSERT_TRUE(AnswerWrong());
            ReviveForAHeart();
        }
        PlayToSuccess();
        TakeSounds();
        BackToMenu("Canvas/panelSucceed/btnHome");
        ASSERT_FALSE(HasFatalFailure());
        const int64_t opened = Frame();

        EXPECT_EQ(Sprite(1), "Texture/button_lv1");
        ASSERT_TRUE(Shown(LevelPath(1) + "/" + c.diamond));
        EXPECT_THAT(TakeSounds(), Contains("shengJiiSound play"));
        const double took = SecondsUntilHidden(LevelPath(1) + "/" + c.diamond);
        EXPECT_GT(took, 0.5);
        EXPECT_LE(took, 2.0);
        // The new picture 1.2 s after the menu's first frame.
        ASSERT_TRUE(TickUntil([&] { return Sprite(1) != "Texture/button_lv1"; }, 120));
        EXPECT_EQ(Frame() - opened, 72);
        EXPECT_EQ(Sprite(1), c.picture);
        EXPECT_EQ(Shown(LevelPath(1) + "/btn_Upgrade"), c.badge);
        EXPECT_FALSE(Shown(LevelPath(2) + "/blueDiamond"));
        EXPECT_FALSE(Shown(LevelPath(2) + "/yelloDiamond"));
    }
}

TEST_F(MapBehaviour, AResultAnimationCutShortByPagingAwayIsNotPlayedAgainOnTheWayBack) {
    Ads({{"fill", "never"}});
    SetPrefs({{"level0", 3}, {"level1", 1}, {"worldUnlocking", 1}});
    OpenMenu();
    PlayFromMenu(1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Shown(LevelPath(1) + "/yelloDiamond"));
    Frames(10);
    Swipe("left");  // the card leaves while its diamond still plays
    Seconds(1.5);
    Swipe("right");
    Seconds(0.4);
    ASSERT_EQ(Centred(), "World0");
    EXPECT_EQ(Sprite(1), "Texture/button_lv3");
    EXPECT_FALSE(Shown(LevelPath(1) + "/yelloDiamond"));
}

TEST_F(MapBehaviour, AButtonRedrawnByAResultAndAPurchaseStartsItsLevelOncePerClick) {
    SetPrefs({{"heart", 3}, {"level0", 3}, {"level1", 1}});
    OpenMenu();
    StartLevel(1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(AnswerWrong());
    ReviveForAHeart();
    PlayToSuccess();
    BackToMenu("Canvas/panelSucceed/btnHome");
    ASSERT_FALSE(HasFatalFailure());
    Seconds(1.3);  // the result's redraw
    Press(LevelPath(1) + "/btn_Upgrade");
    Press("Canvas/panelUpgrade/Btn_buy");
    ASSERT_EQ(State()["prefs"]["level1"], 3);
    Seconds(1.3);  // the purchase's redraw
    ASSERT_EQ(Sprite(1), "Texture/button_lv3");

    std::string error;
    auto* button = App::ObjectQuery::Resolve(Json{{"path", LevelPath(1)}}, error)->GetComponent<Platform::Button>();
    EXPECT_EQ(button->onClick.listenerCount(), 1);
    TakeSounds();
    TryPress(LevelPath(1));
    EXPECT_EQ(State()["scene"], "StartSpace");
    EXPECT_EQ(State()["data"]["level"], 1);
    EXPECT_EQ(State()["data"]["change"], 0);
    EXPECT_EQ(Count(TakeSounds(), "buttonSound play"), 1);
}

TEST_F(MapBehaviour, NoCardJumpsDuringAWalkOfTwoSteps) {
    // The same two-page walk, frame by frame: every card slides at most one frame's share of a slot a
    // frame; the only leap is the card that wraps round from the far left to the far right, once a step.
    UseFourWorlds();
    Ads({{"fill", "never"}});
    SetPrefs({{"worldUnlocking", 2}, {"silverSum", 8}, {"goldSum", 4}, {"level4", 1}});
    OpenMenu();
    Swipe("left");
    Seconds(0.4);
    ASSERT_EQ(Centred(), "World1");
    PlayFromMenu(4);
    ASSERT_FALSE(HasFatalFailure());

    const std::vector<std::string> cards = CardOrder();
    const auto xOf = [&](const std::string& card) { return Find("Canvas/slidePage/content/" + card)["position"][0].get<float>(); };
    const float pitch = xOf(cards[1]) - xOf(cards[0]);
    ASSERT_GT(pitch, 0.0f);
    const float perFrame = pitch / 18.0f + 0.5f;  // a step slides one slot in 0.3 s
    std::map<std::string, float> last;
    for (const auto& card : cards) last[card] = xOf(card);
    int wraps = 0;
    for (int frame = 0; frame < 240 && !Shown(CardPath(3) + "/Image/Lock/lock"); ++frame) {
        Frames(1);
        for (const auto& card : cards) {
            const float x = xOf(card);
            const float moved = x - last[card];
            if (std::abs(moved - pitch * static_cast<float>(cards.size() - 1)) < 1.0f) {
                ++wraps;  // round to the far right
            } else {
                EXPECT_LE(std::abs(moved), perFrame) << card << " jumped at frame " << frame << " from " << last[card]
                                                     << " to " << x;
            }
            last[card] = x;
        }
    }
    EXPECT_EQ(Centred(), "World3");
    EXPECT_EQ(wraps, 2);
}
