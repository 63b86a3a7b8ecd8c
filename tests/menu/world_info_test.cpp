// The world cards: lock state from the unlocked world and the new-world flag, the progress lines, the
// first level opened, the level buttons' fades, the end of the lock-opening clip, and the listener
// that lives only while the card is shown.
#include "menu/world_info.h"

#include "support/world_map_test.h"

using namespace Platform;
using TestSupport::WorldMapTest;
using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

namespace {

class Cards : public WorldMapTest {
protected:
    // "1" for each card shown locked, extras first, in the scene's order.
    static std::string Locks() {
        std::string locks;
        for (const char* name : {"WorldExtra0", "WorldExtra1", "World0", "World1", "World2", "World3"})
            locks += Card(name)->lockGroup()->activeSelf() ? '1' : '0';
        return locks;
    }
    static void ShowPager(bool show) { Pager()->gameObject()->SetActive(show); }
};

}  // namespace

TEST_F(Cards, LockFollowsTheUnlockedWorldAndTheNewWorldFlag) {
    struct Case {
        int worldUnlocking;
        bool newLock;
        const char* locks;
    };
    const Case cases[] = {
        {0, false, "110111"}, {1, false, "110011"}, {1, true, "110111"},
        {3, false, "110000"}, {3, true, "110001"},
        {9, false, "110000"},  // a stale value past the list still leaves the extra cards locked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.worldUnlocking) + (c.newLock ? " new" : ""));
        SetWorldUnlocking(c.worldUnlocking);
        Data()->newLock = c.newLock;
        Open();
        EXPECT_EQ(Locks(), c.locks);
        EXPECT_TRUE(Card("WorldExtra0")->btnLevel.empty());
    }
}

TEST_F(Cards, ProgressLinesShowTheTotalsAgainstTheConditions) {
    Data()->goldSum = 5;
    Data()->silverSum = 7;
    struct Case {
        const char* card;
        const char* gold;
        bool goldShown;
        const char* silver;
        bool silverShown = true;
    };
    const Case cases[] = {
        {"World0", "5/0", false, "7/0"},
        {"World1", "5/0", false, "7/3"},
        {"World2", "5/2", true, "7/6"},
        {"World3", "5/5", true, "7/9"},
        {"WorldExtra0", "0/0", false, "0/0", false},  // no world behind it: the scene's face stays
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(Card(c.card)->txt_Yellow->text(), c.gold);
        EXPECT_EQ(CardPart(c.card, "Image/GoldCondition")->activeSelf(), c.goldShown);
        EXPECT_EQ(Card(c.card)->txt_Blue->text(), c.silver);
        EXPECT_EQ(CardPart(c.card, "Image/SilverCondition")->activeSelf(), c.silverShown);
    }
}

TEST_F(Cards, AnOpenWorldsFirstLevelIsPlayable) {
    SetWorldUnlocking(1);
    StoreLevel(1, 3);
    Open();
    EXPECT_EQ(StoredLevel(4), 1);  // world 1's first level, never stored before
    EXPECT_TRUE(Level(4)->GetComponent<Button>()->interactable);
    EXPECT_FALSE(Level(4)->transform()->Find("img_Lock")->gameObject()->activeSelf());
    EXPECT_EQ(StoredLevel(5), 0);
    EXPECT_EQ(StoredLevel(7), 0);  // world 2 is locked
    EXPECT_FALSE(Level(7)->GetComponent<Button>()->interactable);

    // A first level that has been played keeps its state.
    SetWorldUnlocking(2);
    StoreLevel(7, 2);
    Open();
    EXPECT_EQ(StoredLevel(7), 2);
}

TEST_F(Cards, FadesTheLevelButtonsInAndOut) {
    SetWorldUnlocking(1);
    Open();
    WorldInfo* open = Card("World1");  // not centred: its buttons are hidden
    ASSERT_EQ(ShownButtons("World1"), 0);

    open->BtnShow(true, 0.3f);
    EXPECT_EQ(ShownButtons("World1"), 3);
    EXPECT_FLOAT_EQ(ButtonAlpha(4), 0.0f);
    Tick(9);
    EXPECT_NEAR(ButtonAlpha(4), 0.96875f, 1e-4);  // eased out: 1 - 2^-5 at half time
    Tick(9);
    EXPECT_FLOAT_EQ(ButtonAlpha(4), 1.0f);

    open->BtnShow(false, 0.3f);
    Tick(17);
    EXPECT_EQ(ShownButtons("World1"), 3);
    Tick();
    EXPECT_EQ(ShownButtons("World1"), 0);
    EXPECT_FLOAT_EQ(ButtonAlpha(4), 0.0f);

    // Time 0: at once.
    open->BtnShow(true, 0.0f);
    Tick();
    EXPECT_EQ(ShownButtons("World1"), 3);
    EXPECT_FLOAT_EQ(ButtonAlpha(4), 1.0f);

    // A fade-out overtaken by a fade-in does not hide the buttons at its end.
    open->BtnShow(false, 0.3f);
    Tick(3);
    open->BtnShow(true, 0.3f);
    Seconds(0.5);
    EXPECT_EQ(ShownButtons("World1"), 3);
    EXPECT_FLOAT_EQ(ButtonAlpha(4), 1.0f);

    // A locked card hides its buttons whatever it is asked.
    for (GameObject* b : Card("World2")->btnLevel) b->SetActive(true);
    Card("World2")->BtnShow(true, 0.3f);
    EXPECT_EQ(ShownButtons("World2"), 0);
}

TEST_F(Cards, TheEndOfALockOpeningFadesButtonsInOnlyOnTheCentredCard) {
    struct Case {
        const char* name;
        int pageID;
        float swipe;  // a swipe 0.8 s into the clip, so that the clip ends during the step; 0: none
        const char* centredAfter;
        int buttons;
    };
    const Case cases[] = {
        {"centred", 3, 0, "World1", 3},
        {"beside the centre", 2, 0, "World0", 0},
        // A step turns the page at once but reorders the cards only when it ends.
        {"paged away as it ends", 3, 100, "World0", 0},
        {"paged to as it ends", 2, -100, "World1", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // World 1 has just been unlocked and the pager has taken up its reveal.
        SetWorldUnlocking(0);
        Data()->pageID = c.pageID;
        Open();
        ASSERT_TRUE(Card("World1")->lockGroup()->activeSelf());
        Data()->worldUnlocking = 1;
        CardPart("World1", "Image/Lock/lock")->SetActive(true);
        CardPart("World1", "Image/Lock/Image")->SetActive(false);
        if (c.swipe != 0) {
            Seconds(0.8);
            Swipe(c.swipe);
        }
        Seconds(TestSupport::kLockSeconds);
        EXPECT_FALSE(CardPart("World1", "Image/Lock/lock")->activeSelf());
        EXPECT_TRUE(CardPart("World1", "Image/Lock/Image")->activeSelf());
        EXPECT_FALSE(Card("World1")->lockGroup()->activeSelf());
        EXPECT_EQ(StoredLevel(4), 1);
        Seconds(0.5);
        EXPECT_EQ(Centred(), c.centredAfter);
        EXPECT_EQ(ShownButtons("World1"), c.buttons);
    }
}

TEST_F(Cards, ListenOnlyWhileShown) {
    SetWorldUnlocking(1);
    Open();
    EXPECT_EQ(EventCenter::ListenerCountForTests(EventTypeGame::UpdateWorldLockinfo), 6u);
    ShowPager(false);
    EXPECT_EQ(EventCenter::ListenerCountForTests(EventTypeGame::UpdateWorldLockinfo), 0u);

    // An unlock while hidden is taken up when the cards show again.
    SetWorldUnlocking(2);
    EventCenter::Broadcast(EventTypeGame::UpdateWorldLockinfo);
    EXPECT_TRUE(Card("World2")->lockGroup()->activeSelf());
    ShowPager(true);
    EXPECT_EQ(EventCenter::ListenerCountForTests(EventTypeGame::UpdateWorldLockinfo), 6u);
    EXPECT_FALSE(Card("World2")->lockGroup()->activeSelf());
    EXPECT_EQ(StoredLevel(7), 1);
}

TEST_F(Cards, ACardWithoutALockGroupStillKeepsItsButtonsWhileLocked) {
    SetWorldUnlocking(1);
    Open();
    GameObject::Destroy(CardPart("World2", "Image/Lock"));
    Tick();
    ShowPager(false);
    ShowPager(true);
    EXPECT_EQ(Card("World2")->lockGroup(), nullptr);
    Card("World2")->BtnShow(true, 0.0f);
    EXPECT_EQ(ShownButtons("World2"), 0);

    SetWorldUnlocking(2);
    EventCenter::Broadcast(EventTypeGame::UpdateWorldLockinfo);
    Card("World2")->BtnShow(true, 0.0f);
    Tick();
    EXPECT_EQ(ShownButtons("World2"), 3);
    EXPECT_EQ(StoredLevel(7), 1);
}
