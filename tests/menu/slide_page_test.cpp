// The world pager: the carousel arranged from the remembered page, swipe paging with its threshold and
// ends, the steps' slides, scalings, dots and wraps, a finger held down, the return from a level, and
// the walk to a newly unlocked world.
#include "menu/slide_page.h"

#include <gmock/gmock.h>

#include "support/world_map_test.h"

using namespace Platform;
using ::testing::ElementsAre;
using TestSupport::WorldMapTest;

namespace {

class WorldPager : public WorldMapTest {
protected:
    // Runs frames until the frame counter reaches `frame`.
    static void RunToFrame(int64_t frame) {
        while (Time::frameCount < frame) Tick();
    }
    static float X(const std::string& card) { return Card(card)->transform()->position().x; }
    static float PictureScale(const std::string& card) { return CardPicture(card)->localScale.x; }
};

}  // namespace

TEST_F(WorldPager, ArrangesTheCarouselAroundTheRememberedPage) {
    struct Case {
        int pageID;
        const char* centred;
        int pageAfter;  // a page past either end is taken back to it
        const char* dots;
    };
    const Case cases[] = {
        {2, "World0", 2, "1000"}, {3, "World1", 3, "0100"}, {5, "World3", 5, "0001"},
        {9, "World3", 5, "0001"}, {-1, "World0", 2, "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageID);
        SetWorldUnlocking(3);
        Data()->pageID = c.pageID;
        Open();
        EXPECT_EQ(Data()->pageID, c.pageAfter);
        EXPECT_EQ(Centred(), c.centred);
        EXPECT_EQ(Dots(), c.dots);
        for (int i = 0; i < M().content->childCount(); ++i) {
            const std::string name = M().content->GetChild(i)->gameObject()->name;
            EXPECT_FLOAT_EQ(X(name), (static_cast<float>(i) - 2.0f) * TestSupport::kSlotWidth) << name;
            EXPECT_FLOAT_EQ(PictureScale(name), i == 2 ? 1.0f : 0.8f) << name;
            EXPECT_EQ(ShownButtons(name), i == 2 ? static_cast<int>(Card(name)->btnLevel.size()) : 0) << name;
        }
        for (GameObject* button : Card(c.centred)->btnLevel)
            EXPECT_FLOAT_EQ(button->GetComponent<Image>()->color.a, 1.0f);
        EXPECT_TRUE(Pager()->controlSwitch);
    }
    // Page 3 is the scene's order turned once.
    Data()->pageID = 3;
    Open();
    EXPECT_THAT(CardOrder(), ElementsAre("WorldExtra1", "World0", "World1", "World2", "World3", "WorldExtra0"));
}

TEST_F(WorldPager, HorizontalDragsPastFivePercentOfTheScreenPageOneWorld) {
    ASSERT_EQ(Screen::width, 1080);
    struct Case {
        const char* name;
        int from;
        float dx, dy;
        int to;
    };
    const Case cases[] = {
        {"54 px left is not a swipe", 2, -54, 0, 2},
        {"55 px left brings the next world", 2, -55, 0, 3},
        {"54 px right is not a swipe", 3, 54, 0, 3},
        {"55 px right brings the previous world", 3, 55, 0, 2},
        {"straight up never pages", 3, 0, 600, 3},
        {"straight down never pages", 3, 0, -600, 3},
        {"mostly vertical, 40 px across", 3, -40, 500, 3},
        {"the first world has no previous one", 2, 300, 0, 2},
        {"the last world has no next one", 5, -300, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWorldUnlocking(3);
        Data()->pageID = c.from;
        Open();
        Drag(c.dx, c.dy);
        Seconds(0.5);
        Release();
        EXPECT_EQ(Data()->pageID, c.to);
        EXPECT_TRUE(Pager()->controlSwitch);
    }
}

TEST_F(WorldPager, AStepSlidesScalesAndWrapsItsCards) {
    struct Case {
        const char* name;
        int from;
        float dx;
        const char* arriving;
        const char* leaving;
        std::vector<std::string> orderAfter;
        const char* wrapped;
        float wrappedX;
        const char* dotsAfter;
    };
    const Case cases[] = {
        {"left", 2, -100, "World1", "World0",
         {"WorldExtra1", "World0", "World1", "World2", "World3", "WorldExtra0"}, "WorldExtra0", 3 * TestSupport::kSlotWidth, "0100"},
        {"right", 3, 100, "World0", "World1",
         {"WorldExtra0", "WorldExtra1", "World0", "World1", "World2", "World3"}, "WorldExtra0", -2 * TestSupport::kSlotWidth, "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWorldUnlocking(3);
        Data()->pageID = c.from;
        Open();
        const std::vector<std::string> orderBefore = CardOrder();
        const float arrivingFrom = X(c.arriving);
        const float leavingFrom = X(c.leaving);
        AudioSource::TakeRecord();

        Drag(c.dx, 0);
        EXPECT_EQ(Data()->pageID, c.from + (c.dx < 0 ? 1 : -1));
        EXPECT_EQ(Dots(), c.dotsAfter);
        EXPECT_FALSE(Pager()->controlSwitch);
        EXPECT_TRUE(PlayedSound(AudioSource::TakeRecord(), "huaDongSound"));
        EXPECT_EQ(ShownButtons(c.arriving), static_cast<int>(Card(c.arriving)->btnLevel.size()));

        // Halfway: the slide is linear, the scaling eases out (1 - 2^-5 of the way at half time).
        Tick(9);
        EXPECT_NEAR(X(c.arriving), arrivingFrom / 2.0f, 1e-2);
        EXPECT_NEAR(X(c.leaving), leavingFrom + (c.dx < 0 ? -0.5f : 0.5f) * TestSupport::kSlotWidth, 1e-2);
        EXPECT_NEAR(PictureScale(c.arriving), 0.8f + 0.2f * 0.96875f, 1e-4);
        EXPECT_NEAR(PictureScale(c.leaving), 1.0f - 0.2f * 0.96875f, 1e-4);

        Tick(9);
        EXPECT_NEAR(X(c.arriving), 0.0f, 1e-3);
        EXPECT_FLOAT_EQ(PictureScale(c.arriving), 1.0f);
        EXPECT_FLOAT_EQ(PictureScale(c.leaving), 0.8f);
        EXPECT_EQ(ShownButtons(c.leaving), 0);
        for (GameObject* button : Card(c.arriving)->btnLevel)
            EXPECT_FLOAT_EQ(button->GetComponent<Image>()->color.a, 1.0f);

        // The wrap and the input come 0.4 seconds after the step began.
        Tick(5);
        EXPECT_EQ(CardOrder(), orderBefore);
        EXPECT_FALSE(Pager()->controlSwitch);
        Tick();
        EXPECT_EQ(CardOrder(), c.orderAfter);
        EXPECT_EQ(Centred(), c.arriving);
        EXPECT_NEAR(X(c.wrapped), c.wrappedX, 1e-3);
        EXPECT_TRUE(Pager()->controlSwitch);

        // The finger still down where the step left it does not page again.
        Seconds(0.5);
        EXPECT_EQ(Data()->pageID, c.from + (c.dx < 0 ? 1 : -1));
        Release();
    }
}

TEST_F(WorldPager, AHeldFingerPagesOncePerThresholdAfterEachStepEnds) {
    SetWorldUnlocking(3);
    Open();
    Drag(-60, 0);  // to 480
    ASSERT_EQ(Data()->pageID, 3);
    // Several thresholds within the step: still one page.
    MoveTo({300, 960});
    Seconds(0.4);
    EXPECT_EQ(Data()->pageID, 3);
    EXPECT_TRUE(Pager()->controlSwitch);
    // Measured from where the finger was when the step ended.
    MoveTo({250, 960});
    EXPECT_EQ(Data()->pageID, 3);
    MoveTo({240, 960});
    EXPECT_EQ(Data()->pageID, 4);

    // A release during the step is noticed: the next press starts a new swipe from where it lands.
    Release();
    Seconds(0.4);
    Drag(-60, 0, {900, 960});
    EXPECT_EQ(Data()->pageID, 5);
}

TEST_F(WorldPager, ComingBackFromALevelShowsTheWorldLeft) {
    SetWorldUnlocking(2);
    Open();
    for (int step = 0; step < 2; ++step) {
        Swipe(-100);
        Seconds(0.4);
    }
    ASSERT_EQ(Centred(), "World2");
    ClickLevel(7);  // world 2's first level
    Tick();
    ASSERT_EQ(SceneManager::ActiveSceneName(), "StartSpace");
    EXPECT_FALSE(Data()->topicDataDic.empty());

    SceneManager::LoadScene("MainMenu");
    Tick();
    EXPECT_EQ(Data()->pageID, 4);
    EXPECT_EQ(Centred(), "World2");
    EXPECT_EQ(Dots(), "0010");
    EXPECT_FLOAT_EQ(PictureScale("World2"), 1.0f);
    EXPECT_FLOAT_EQ(PictureScale("World0"), 0.8f);
    EXPECT_EQ(ShownButtons("World2"), 3);
    for (int level = 7; level <= 9; ++level) EXPECT_FLOAT_EQ(ButtonAlpha(level), 1.0f);
}

TEST_F(WorldPager, WalksToANewWorldAndOpensItsLock) {
    // A level of world 1 has just unlocked world 3 (world 2 was open already).
    SetWorldUnlocking(3);
    Data()->newLock = true;
    Data()->pageID = 3;
    Open();
    const int64_t opened = Time::frameCount;
    EXPECT_FALSE(Data()->newLock);
    EXPECT_FALSE(Pager()->controlSwitch);
    EXPECT_TRUE(Card("World3")->lockGroup()->activeSelf());  // still shown locked
    EXPECT_FALSE(Card("World2")->lockGroup()->activeSelf());

    // Swipes and level clicks go nowhere meanwhile.
    Drag(200, 0);
    ClickLevel(4);
    Tick();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_EQ(Data()->level, 0);

    AudioSource::TakeRecord();
    RunToFrame(opened + 71);  // 1.2 s counted from the next frame
    EXPECT_EQ(Data()->pageID, 3);
    Tick();
    EXPECT_EQ(Data()->pageID, 4);
    EXPECT_TRUE(PlayedSound(AudioSource::TakeRecord(), "huaDongSound"));
    EXPECT_EQ(Dots(), "0010");
    Tick(23);
    EXPECT_EQ(Data()->pageID, 4);
    Tick();
    EXPECT_EQ(Data()->pageID, 5);
    EXPECT_EQ(Dots(), "0001");
    Tick(23);
    EXPECT_FALSE(Pager()->controlSwitch);
    EXPECT_FALSE(CardPart("World3", "Image/Lock/lock")->activeSelf());

    // World 3 is centred: its lock starts opening and the map takes input again.
    Tick();
    EXPECT_EQ(Centred(), "World3");
    EXPECT_THAT(CardOrder(), ElementsAre("World1", "World2", "World3", "WorldExtra0", "WorldExtra1", "World0"));
    EXPECT_TRUE(CardPart("World3", "Image/Lock/lock")->activeSelf());
    EXPECT_FALSE(CardPart("World3", "Image/Lock/Image")->activeSelf());
    EXPECT_TRUE(Pager()->controlSwitch);
    EXPECT_EQ(ShownButtons("World3"), 0);
    EXPECT_EQ(Data()->pageID, 5);  // the finger held right all along did not page back

    // The lock-opening clip ends: lock gone, first level open, buttons fading in.
    Release();
    Seconds(TestSupport::kLockSeconds);
    EXPECT_FALSE(Card("World3")->lockGroup()->activeSelf());
    EXPECT_FALSE(CardPart("World3", "Image/Lock/lock")->activeSelf());
    EXPECT_TRUE(CardPart("World3", "Image/Lock/Image")->activeSelf());
    EXPECT_EQ(StoredLevel(10), 1);
    EXPECT_EQ(ShownButtons("World3"), 3);
    EXPECT_LT(ButtonAlpha(10), 0.5f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(ButtonAlpha(10), 1.0f);
    EXPECT_TRUE(Level(10)->GetComponent<Button>()->interactable);
}

TEST_F(WorldPager, AWalkThatRunsOutOfPagesOpensTheNewWorldWithoutItsAnimation) {
    struct Case {
        const char* name;
        int pageID, newWorld;
        const char* centredAtEnd;
        int buttonsAtEnd;
        double endsAfter;  // seconds after the menu opened
    };
    const Case cases[] = {
        // The new world lies left of the centre: the walk passes the last page without meeting it.
        {"new world behind", 4, 2, "World3", 0, 1.6},
        // The new world is already centred on the last page: nothing to walk.
        {"new world on the last page", 5, 3, "World3", 3, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWorldUnlocking(c.newWorld);
        Data()->newLock = true;
        Data()->pageID = c.pageID;
        Open();
        Seconds(c.endsAfter);
        EXPECT_EQ(Centred(), c.centredAtEnd);
        EXPECT_TRUE(Pager()->controlSwitch);
        const std::string newWorld = "World" + std::to_string(c.newWorld);
        EXPECT_FALSE(Card(newWorld)->lockGroup()->activeSelf());
        EXPECT_FALSE(CardPart(newWorld, "Image/Lock/lock")->activeSelf());
        EXPECT_EQ(StoredLevel(3 * c.newWorld + 1), 1);
        Seconds(0.3);
        EXPECT_EQ(ShownButtons(c.centredAtEnd), c.buttonsAtEnd);

        // The map answers again.
        Swipe(100);
        EXPECT_EQ(Data()->pageID, 4);
        Seconds(0.4);
        EXPECT_EQ(Centred(), "World2");
        EXPECT_EQ(ShownButtons("World2"), c.newWorld >= 2 ? 3 : 0);
    }
}

TEST_F(WorldPager, PagesWithoutDotsOrWithFewerDots) {
    SetWorldUnlocking(3);
    Open();
    Pager()->toggleGroup = nullptr;
    Swipe(-100);
    Seconds(0.4);
    EXPECT_EQ(Data()->pageID, 3);

    // Two dots for four worlds: the dot of page 3 is missing, the others still light.
    Open();
    GameObject::Destroy(M().dots[3]->gameObject());
    GameObject::Destroy(M().dots[2]->gameObject());
    Tick();
    Swipe(-100);
    Seconds(0.4);
    EXPECT_EQ(Data()->pageID, 4);
    Swipe(100);
    Seconds(0.4);
    EXPECT_EQ(Data()->pageID, 3);
    EXPECT_TRUE(M().dots[1]->isOn());
}
