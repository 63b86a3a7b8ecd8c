// The level buttons: their look for each stored state, starting a level behind the map's input gate,
// the tutorial-begin report, the result animation, buying gold with hearts, and the fades.
#include "menu/level_info.h"

#include <algorithm>
#include <limits>

#include "support/world_map_test.h"

using namespace Platform;
using TestSupport::WorldMapTest;

namespace {

class LevelButtons : public WorldMapTest {
protected:
    static Image* Picture(int level) { return Level(level)->GetComponent<Image>(); }
    static Button* ButtonOf(int level) { return Level(level)->GetComponent<Button>(); }
    static bool Shown(int level, const std::string& child) {
        return Level(level)->transform()->Find(child)->gameObject()->activeSelf();
    }
    static bool Played(const std::string& source) { return PlayedSound(AudioSource::TakeRecord(), source); }
};

}  // namespace

TEST_F(LevelButtons, ShowTheirStoredState) {
    struct Case {
        int level;
        int stored;  // -1: never stored
        int storedAfter;
        bool interactable, lockIcon;
        const char* sprite;
        bool badge;
    };
    const Case cases[] = {
        {0, -1, 1, true, false, "Texture/button_lv1", false},  // a fresh install opens the tutorial level
        {1, -1, 0, false, true, "Texture/button_lv1", false},  // and nothing else
        {2, 2, 2, true, false, "Texture/button_lv2", true},
        {3, 3, 3, true, false, "Texture/button_lv3", false},
        {5, 7, 7, false, true, "Texture/button_lv1", false},   // an unknown state leaves the scene's locked look
    };
    SetWorldUnlocking(1);
    for (const Case& c : cases)
        if (c.stored >= 0) StoreLevel(c.level, c.stored);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A level button wakes when its card is centred (the map's first page is world 0 at page 2).
        Data()->pageID = 2 + (c.level == 0 ? 0 : (c.level - 1) / 3);
        Open();
        EXPECT_EQ(StoredLevel(c.level), c.storedAfter);
        EXPECT_EQ(Level(c.level)->levelState(), c.storedAfter);
        EXPECT_EQ(ButtonOf(c.level)->interactable, c.interactable);
        EXPECT_EQ(Shown(c.level, "img_Lock"), c.lockIcon);
        EXPECT_EQ(Picture(c.level)->sprite, c.sprite);
        EXPECT_EQ(Shown(c.level, "btn_Upgrade"), c.badge);
    }
}

TEST_F(LevelButtons, AClickStartsTheLevelAndReportsOnlyTheTutorialsBeginning) {
    struct Case {
        int level, stored;
        bool tutorialBegin;
    };
    const Case cases[] = {{0, 1, true}, {0, 2, false}, {0, 3, false}, {1, 1, false}, {2, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " in state " + std::to_string(c.stored));
        StoreLevel(c.level, c.stored);
        Data()->lastLevel = 12;
        Data()->change = 1;
        Open();
        EventNames();
        AudioSource::TakeRecord();
        ClickLevel(c.level);
        const auto events = EventNames();
        EXPECT_EQ(std::count(events.begin(), events.end(), TestSupport::kTutorialBegin), c.tutorialBegin ? 1 : 0);
        EXPECT_TRUE(Played("buttonSound"));
        EXPECT_EQ(Data()->level, c.level);
        EXPECT_EQ(Data()->world, 0);
        EXPECT_EQ(Data()->change, 0);
        Tick();
        EXPECT_EQ(SceneManager::ActiveSceneName(), "StartSpace");
    }
}

TEST_F(LevelButtons, ClicksWaitForTheMapButTheBadgeOnlyForSteps) {
    SetWorldUnlocking(1);
    StoreLevel(4, 2);  // silver: its badge is shown
    Open();
    Swipe(-100);
    ASSERT_FALSE(Pager()->controlSwitch);
    AudioSource::TakeRecord();
    ClickLevel(4);
    Click(Badge(4));
    Tick();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_EQ(Data()->level, 0);
    EXPECT_FALSE(Played("buttonSound"));

    // Held by a menu panel.
    Seconds(0.4);
    Pager()->controlSwitch = false;
    ClickLevel(4);
    Tick();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");

    Pager()->controlSwitch = true;
    Click(Badge(4));
    EXPECT_TRUE(Played("buttonSound"));
}

TEST_F(LevelButtons, TheLevelJustFinishedPlaysItsResultAndTakesItsPictureLater) {
    struct Case {
        int change;
        const char* diamond;  // nullptr: none
        const char* pictureAfter;
        bool badgeAfter;
    };
    const Case cases[] = {
        {1, "blueDiamond", "Texture/button_lv2", true},
        {2, "yelloDiamond", "Texture/button_lv3", false},
        {0, nullptr, "Texture/button_lv2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        StoreLevel(2, c.change == 2 ? 3 : 2);
        StoreLevel(1, 2);
        Data()->lastLevel = 2;
        Data()->change = c.change;
        AudioSource::TakeRecord();
        Open();
        EXPECT_EQ(Played("shengJiiSound"), c.diamond != nullptr);
        for (const char* d : {"blueDiamond", "yelloDiamond"}) {
            EXPECT_EQ(Shown(2, d), c.diamond && std::string(c.diamond) == d) << d;
            EXPECT_FALSE(Shown(1, d)) << "another level";
        }
        if (c.diamond) {
            EXPECT_EQ(Picture(2)->sprite, "Texture/button_lv1");
            Tick(70);
            EXPECT_EQ(Picture(2)->sprite, "Texture/button_lv1");
            EXPECT_FALSE(Shown(2, c.diamond));  // the clip hid itself when it ended
        }
        Tick(2);  // 1.2 s after the first frame
        EXPECT_EQ(Picture(2)->sprite, c.pictureAfter);
        EXPECT_EQ(Shown(2, "btn_Upgrade"), c.badgeAfter);
        EXPECT_EQ(Picture(1)->sprite, "Texture/button_lv2");
    }
}

TEST_F(LevelButtons, UpgradeBuysGoldWithHearts) {
    // Silver 3 and gold 0 is exactly what world 1 asks once the upgrade adds its gold.
    StoreLevel(3, 2);
    Data()->heart = 5;
    Data()->silverSum = 3;
    Data()->goldSum = 0;
    Open();
    AudioSource::TakeRecord();
    // As the upgrade panel does: the pager is hidden while the panel is open and shown after the buy.
    Pager()->gameObject()->SetActive(false);
    Level(3)->Upgrade();
    Pager()->gameObject()->SetActive(true);

    EXPECT_EQ(Data()->heart, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 2);
    EXPECT_EQ(StoredLevel(3), 3);
    EXPECT_EQ(Data()->goldSum, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("goldSum"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("silverSum"), 3);
    EXPECT_EQ(Data()->lastLevel, 3);
    EXPECT_EQ(Data()->change, 2);
    EXPECT_EQ(Data()->worldUnlocking, 1);
    EXPECT_TRUE(Played("shengJiiSound"));
    EXPECT_EQ(Picture(3)->sprite, "Texture/button_lv1");
    EXPECT_TRUE(Shown(3, "yelloDiamond"));
    EXPECT_FALSE(Shown(3, "btn_Upgrade"));
    // The unlocked world is walked to.
    EXPECT_FALSE(Pager()->controlSwitch);

    Tick(71);
    EXPECT_EQ(Picture(3)->sprite, "Texture/button_lv1");
    Tick();
    EXPECT_EQ(Picture(3)->sprite, "Texture/button_lv3");
    EXPECT_FALSE(Shown(3, "btn_Upgrade"));
    EXPECT_EQ(Data()->pageID, 3);
}

TEST_F(LevelButtons, UpgradeOnAGoldTotalAtTheLargestNumberKeepsIt) {
    // An edited store: one more gold must not wrap the total negative.
    StoreLevel(3, 2);
    Data()->heart = 5;
    Data()->goldSum = std::numeric_limits<int32_t>::max();
    Open();
    Level(3)->Upgrade();
    EXPECT_EQ(Data()->goldSum, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetInt("goldSum"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(StoredLevel(3), 3);
}

TEST_F(LevelButtons, UpgradeRefusedChangesNothing) {
    struct Case {
        const char* name;
        int hearts, stored;
        bool refusalSound;
    };
    const Case cases[] = {
        {"two hearts for a price of three", 2, 2, true},
        {"a level already gold", 9, 3, false},
        {"a level never finished", 9, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreLevel(3, c.stored);
        Data()->heart = c.hearts;
        Data()->goldSum = 1;
        Data()->lastLevel = 0;
        Data()->change = 0;
        Open();
        AudioSource::TakeRecord();
        const std::string sprite = Picture(3)->sprite;
        Level(3)->Upgrade();
        EXPECT_EQ(Data()->heart, c.hearts);
        EXPECT_EQ(StoredLevel(3), c.stored);
        EXPECT_EQ(Data()->goldSum, 1);
        EXPECT_EQ(Data()->change, 0);
        EXPECT_FALSE(Shown(3, "yelloDiamond"));
        EXPECT_EQ(Picture(3)->sprite, sprite);
        const auto record = AudioSource::TakeRecord();
        EXPECT_EQ(PlayedSound(record, "buttonSound"), c.refusalSound);
        EXPECT_FALSE(PlayedSound(record, "shengJiiSound"));
    }
}

TEST_F(LevelButtons, RedrawingNeverAddsASecondClickBinding) {
    StoreLevel(2, 2);
    Data()->lastLevel = 2;
    Data()->change = 1;
    Data()->heart = 9;
    Open();
    Level(2)->Unlocking();
    StoreLevel(2, 2);
    Level(2)->UpadteInfo();
    Seconds(1.3);
    Level(2)->Upgrade();
    Seconds(1.3);
    EXPECT_EQ(ButtonOf(2)->onClick.listenerCount(), 1);
    EXPECT_EQ(Badge(2)->GetComponent<Button>()->onClick.listenerCount(), 1);
}

TEST_F(LevelButtons, FadingChangesOnlyTheOpacity) {
    Open();
    // A tint of its own, so a fade that writes the whole colour shows.
    const Color tint{0.9f, 0.8f, 0.7f, 1.0f};
    Picture(1)->color = tint;
    const Color lockIcon = Level(1)->transform()->Find("img_Lock")->gameObject()->GetComponent<Image>()->color;
    Level(1)->AnimationUpdata(0.25f);
    const Color faded = Picture(1)->color;
    EXPECT_EQ(faded, (Color{tint.r, tint.g, tint.b, 0.25f}));
    EXPECT_EQ(Level(1)->transform()->Find("img_Lock")->gameObject()->GetComponent<Image>()->color, lockIcon);
    Level(1)->AnimationEnd();
    EXPECT_FALSE(Level(1)->gameObject()->activeSelf());
}

TEST_F(LevelButtons, UpgradeAtANegativePriceAddsNoHeart) {
    // Content read with a price below 0 (the level list's reader sets such prices to 0; this one was
    // changed behind its back).
    StoreLevel(3, 2);
    Data()->heart = 5;
    Open();
    Data()->levelDatas.at(3).price = -5;
    Level(3)->Upgrade();
    EXPECT_EQ(Data()->heart, 5);
    EXPECT_EQ(StoredLevel(3), 3);
}
