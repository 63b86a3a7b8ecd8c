/*
 * Checks the player's saved progress, the level and world lists read from content files, and the
 * rules for spending hearts and unlocking worlds. The fixture resets the process and picks a
 * content folder; a test then seeds PlayerPrefs before its first Instance() call, because that
 * call reads the stored values and the files. Results are compared in the manager's public fields,
 * in PlayerPrefs, and in the captured log lines and analytics events. Taking a capture also
 * empties it, so a second take shows only what came since.
 */
#include "core/data_manager.h"

#include <gtest/gtest.h>

#include <limits>

#include "analytics/firebase_event.h"
#include "core/event_center.h"
#include "core/static_config.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/resources.h"
#include "platform/services/firebase_analytics.h"
#include "support/game_reset.h"

using Common::StaticConfig;
using Platform::Log;
using Platform::PlayerPrefs;
using Platform::Resources;
using Platform::Services::FirebaseAnalytics;
using Script::FirebaseEvent::FirebaseEvent;
using Utils::Event::EventCallback;
using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

namespace {

// The subfolders content, broken and negative_price each hold their own set of data files, and a
// test moves between them with Resources::SetRoot.
const std::string kFixtures = QUIZRUN_TEST_FIXTURES;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Records what the game shows a listener of the unlock while the broadcast runs.
struct UnlockListener : Platform::Trackable {
    // Taking the events here also empties the record. So eventsBefore stays 0 only if nothing was
    // sent ahead of the broadcast, and the test's own later take holds just what followed it.
    void OnUnlock(std::any) {
        ++count;
        const DataManager* dm = DataManager::Instance();
        seenWorld = dm->worldUnlocking;
        seenNewLock = dm->newLock;
        // The default of -1 separates an unlock that was never stored from a stored 0.
        seenStored = PlayerPrefs::GetInt("worldUnlocking", -1);
        eventsBefore += FirebaseAnalytics::TakeEvents().size();
    }
    int count = 0;
    // These starting values differ from what an unlock of world 1 shows, so a listener that was
    // never called cannot pass the checks by accident.
    int32_t seenWorld = -1;
    bool seenNewLock = false;
    int seenStored = -1;
    size_t eventsBefore = 0;
};

}  // namespace

class DataManagerTest : public ::testing::Test {
protected:
    // The root has to be set before the first Instance() call, since that is when the level and
    // world files are read.
    void SetUp() override {
        TestSupport::FreshProcess();
        Resources::SetRoot(kFixtures + "/content");
    }
    // The manager, the preferences and the event table are process-wide, so they are reset again
    // here to keep a test's leftovers from reaching a suite with another fixture.
    void TearDown() override { TestSupport::FreshProcess(); }
};

TEST_F(DataManagerTest, FreshInstall) {
    DataManager* dm = DataManager::Instance();
    EXPECT_EQ(dm->heart, 0);
    EXPECT_EQ(dm->silverSum, 0);
    EXPECT_EQ(dm->goldSum, 0);
    EXPECT_EQ(dm->worldUnlocking, 0);
    // With no stored value sound is on, although a stored 0 means off. The default for a missing
    // key is therefore not the usual zero.
    EXPECT_TRUE(dm->noMute);
    EXPECT_EQ(dm->pageID, 2);
    EXPECT_EQ(dm->lastLevel, 0);
    EXPECT_EQ(dm->change, 0);
    EXPECT_EQ(dm->level, 0);
    EXPECT_EQ(dm->world, 0);
    EXPECT_FALSE(dm->newLock);
    EXPECT_TRUE(dm->topicDataDic.empty());
    EXPECT_TRUE(PlayerPrefs::All().empty());  // starting writes nothing
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(DataManagerTest, LoadsTheLevelAndWorldFiles) {
    DataManager* dm = DataManager::Instance();
    // An ASSERT rather than an EXPECT: with fewer entries the indexing below would read past the
    // end of the vector.
    ASSERT_EQ(dm->levelDatas.size(), 3u);
    EXPECT_EQ(dm->levelDatas[0].id, 100);
    EXPECT_FLOAT_EQ(dm->levelDatas[0].time, 8.5f);
    EXPECT_EQ(dm->levelDatas[0].topicData, "Topics0");
    EXPECT_EQ(dm->levelDatas[1].price, 3);
    EXPECT_FLOAT_EQ(dm->levelDatas[2].time, 0.0f);  // absent member
    EXPECT_EQ(dm->levelDatas[2].topicData, "Topics2");

    ASSERT_EQ(dm->worldData.size(), 3u);
    EXPECT_EQ(dm->worldData[0].name, "客厅");
    EXPECT_EQ(dm->worldData[1].conditionSilver, 5);
    EXPECT_EQ(dm->worldData[1].conditionGold, 2);
    EXPECT_EQ(dm->worldData[2].conditionSilver, 9);
}

TEST_F(DataManagerTest, ReadsStoredProgressButNotTheWorldUnlock) {
    PlayerPrefs::SetInt("heart", 4);
    PlayerPrefs::SetInt("silverSum", 6);
    PlayerPrefs::SetInt("goldSum", 2);
    PlayerPrefs::SetInt("worldUnlocking", 2);  // the main menu reloads it
    DataManager* dm = DataManager::Instance();
    EXPECT_EQ(dm->heart, 4);
    EXPECT_EQ(dm->silverSum, 6);
    EXPECT_EQ(dm->goldSum, 2);
    // Starting leaves the field at 0 although 2 is stored. ReloadStoredFields is the call that
    // copies it, as its own test shows.
    EXPECT_EQ(dm->worldUnlocking, 0);
}

TEST_F(DataManagerTest, SoundIsOnOnlyForAStoredOne) {
    // Only exactly 1 counts as on. Both 7 and -1 are nonzero and still give silence, so a plain
    // nonzero test would not do.
    const std::pair<int, bool> cases[] = {{0, false}, {7, false}, {-1, false}, {1, true}};
    for (const auto& [stored, on] : cases) {
        // The old manager must go before the next value is tried, because the preference is read
        // when the instance is created.
        DataManager::ResetForTests();
        PlayerPrefs::SetInt("noMute", stored);
        EXPECT_EQ(DataManager::Instance()->noMute, on) << stored;
    }
}

TEST_F(DataManagerTest, SubtractHeart) {
    struct Case {
        int32_t owned, num;
        bool result;
        int32_t left;
    };
    // Hearts are spent only when enough are owned: 3 of 3 leaves 0, while 3 of 2 is refused and
    // leaves 2. In the last row 0 minus -2147483648 is 2147483648, one more than int32_t can hold,
    // so the count stops at 2147483647.
    const Case cases[] = {
        {3, 3, true, 0},
        {2, 3, false, 2},
        {5, 0, true, 5},
        {0, 0, true, 0},
        {0, kMin, true, kMax},  // a negative price would add: saturated, not wrapped
    };
    for (const auto& c : cases) {
        // Called by hand because the fixture runs it once per test, not once per row. It drops the
        // previous row's manager and store before the new count is seeded.
        SetUp();  // a fresh process
        PlayerPrefs::SetInt("heart", c.owned);
        DataManager* dm = DataManager::Instance();
        EXPECT_EQ(dm->SubtractHeart(c.num), c.result) << c.owned << " - " << c.num;
        EXPECT_EQ(dm->heart, c.left) << c.owned << " - " << c.num;
        // For the refused row this is still the seeded 2, so it cannot show whether a refusal
        // writes. The next test covers that with an empty store.
        EXPECT_EQ(PlayerPrefs::GetInt("heart"), c.left) << c.owned << " - " << c.num;
    }
}

TEST_F(DataManagerTest, OnlyASuccessfulSubtractStores) {
    DataManager* dm = DataManager::Instance();
    EXPECT_FALSE(dm->SubtractHeart(1));
    // HasKey is needed here because a missing count and a stored 0 both load as zero hearts.
    EXPECT_FALSE(PlayerPrefs::HasKey("heart"));
    EXPECT_TRUE(dm->SubtractHeart(0));  // spends nothing, still stores the count
    EXPECT_TRUE(PlayerPrefs::HasKey("heart"));
    EXPECT_EQ(PlayerPrefs::GetInt("heart", -1), 0);
}

TEST_F(DataManagerTest, AddHeartStoresAndSaturates) {
    struct Case {
        int32_t owned, num, result;
    };
    // The sum is limited at both ends: 2147483646 plus 5 stops at the maximum, and -5 plus the
    // minimum stays at the minimum. A negative amount is accepted and takes hearts away, so 4 and
    // -1 give 3.
    const Case cases[] = {
        {0, 3, 3},
        {2, 1, 3},
        {kMax - 1, 5, kMax},
        {kMax, kMax, kMax},
        {-5, kMin, kMin},
        {4, -1, 3},
    };
    for (const auto& c : cases) {
        // Only the manager has to be replaced between rows, since the line below overwrites the
        // one key this test uses.
        DataManager::ResetForTests();
        PlayerPrefs::SetInt("heart", c.owned);
        DataManager* dm = DataManager::Instance();
        dm->AddHeart(c.num);
        EXPECT_EQ(dm->heart, c.result) << c.owned << " + " << c.num;
        EXPECT_EQ(PlayerPrefs::GetInt("heart"), c.result) << c.owned << " + " << c.num;
    }
}

TEST_F(DataManagerTest, UnlocksOneWorldPerCall) {
    UnlockListener listener;
    EventCenter::AddListener(EventTypeGame::UpdateWorldLockinfo, EventCallback::Of(&listener, &UnlockListener::OnUnlock));
    // Analytics has to be switched on first. Without this call the unlock still happens but no
    // event is recorded, and the checks on event names would fail.
    FirebaseEvent::GetInstance()->SetFirebaseCanUse(true);
    DataManager* dm = DataManager::Instance();
    // World 1 asks for 5 silver and 2 gold, world 2 for 9 silver. These totals satisfy both from
    // the start, so the number of unlocks depends only on the number of calls.
    dm->silverSum = 10;
    dm->goldSum = 2;

    dm->NextWorldUnlocking();
    EXPECT_EQ(dm->worldUnlocking, 1);  // world 2 would also be allowed, but waits for the next call
    EXPECT_TRUE(dm->newLock);
    EXPECT_EQ(PlayerPrefs::GetInt("worldUnlocking"), 1);
    EXPECT_EQ(listener.count, 1);
    // The world cards re-read the unlock when told: it is set and stored before the broadcast, and
    // analytics hear of it only after.
    EXPECT_EQ(listener.seenWorld, 1);
    EXPECT_TRUE(listener.seenNewLock);
    EXPECT_EQ(listener.seenStored, 1);
    EXPECT_EQ(listener.eventsBefore, 0u);
    auto events = FirebaseAnalytics::TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    // The event name ends with the number of the world just opened: 1 here and 2 after the second
    // call.
    EXPECT_EQ(events[0].name, "自_流程_解锁空间1");
    EXPECT_FALSE(events[0].param);

    // Cleared by hand, so that a true value below can only come from the second call.
    dm->newLock = false;
    dm->NextWorldUnlocking();
    EXPECT_EQ(dm->worldUnlocking, 2);
    EXPECT_TRUE(dm->newLock);
    EXPECT_EQ(listener.count, 2);
    events = FirebaseAnalytics::TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "自_流程_解锁空间2");

    // At the last world nothing more happens.
    dm->newLock = false;
    dm->NextWorldUnlocking();
    // The list has three worlds, so index 2 is the last one and there is no world 3 whose
    // conditions could be looked up.
    EXPECT_EQ(dm->worldUnlocking, 2);
    EXPECT_FALSE(dm->newLock);
    EXPECT_EQ(listener.count, 2);
    EXPECT_TRUE(FirebaseAnalytics::TakeEvents().empty());
}

TEST_F(DataManagerTest, NoUnlockWithoutBothTotals) {
    UnlockListener listener;
    EventCenter::AddListener(EventTypeGame::UpdateWorldLockinfo, EventCallback::Of(&listener, &UnlockListener::OnUnlock));
    FirebaseEvent::GetInstance()->SetFirebaseCanUse(true);
    struct Case {
        int32_t silver, gold, stored;
    };
    // The first two rows each miss one condition of world 1 by a single unit, 4 of 5 silver and 1
    // of 2 gold. The last two have plenty of both, so only the position can refuse them; kMax also
    // has no next value within int32_t.
    const Case cases[] = {
        {4, 2, 0},    // silver short
        {10, 1, 0},   // gold short
        {9, 9, -5},   // a corrupt stored world points before the list
        {9, 9, kMax}, // or past it
    };
    for (const auto& c : cases) {
        DataManager::ResetForTests();
        DataManager* dm = DataManager::Instance();
        dm->silverSum = c.silver;
        dm->goldSum = c.gold;
        // Assigned directly, because a new manager does not load worldUnlocking from the store.
        dm->worldUnlocking = c.stored;
        dm->NextWorldUnlocking();
        EXPECT_EQ(dm->worldUnlocking, c.stored);
        EXPECT_FALSE(dm->newLock);
    }
    // The listener lives through the whole loop, so this zero covers all four rows together.
    EXPECT_EQ(listener.count, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("worldUnlocking"));
    EXPECT_TRUE(FirebaseAnalytics::TakeEvents().empty());
}

TEST_F(DataManagerTest, UnlockBeforeAnalyticsIsReadySendsNoEvent) {
    DataManager* dm = DataManager::Instance();
    // Exactly the amounts world 1 asks for: reaching a condition is enough, it need not be
    // exceeded. SetFirebaseCanUse is not called here, which must not hold back the unlock itself.
    dm->silverSum = 5;
    dm->goldSum = 2;
    dm->NextWorldUnlocking();
    EXPECT_EQ(dm->worldUnlocking, 1);
    EXPECT_TRUE(FirebaseAnalytics::TakeEvents().empty());
}

TEST_F(DataManagerTest, OneInstanceReadingTheFilesOnce) {
    DataManager* first = DataManager::Instance();
    // Content that changes afterwards is not read again.
    Resources::SetRoot(kFixtures + "/broken");
    // Asking through the base template must reach the same object as asking through DataManager.
    DataManager* second = CSingletn<DataManager>::Instance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->levelDatas.size(), 3u);
    // The level file in the broken folder logs an error when it is read, so an empty log shows it
    // was not opened.
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(DataManagerTest, LoadFileReturnsTextOrNothing) {
    DataManager* dm = DataManager::Instance();
    struct Case {
        const char* name;
        const char* text;
    };
    // A missing file and an empty one give the same empty text, so a caller cannot tell them
    // apart. The last name would lead back to the existing Notes file if it were followed as a
    // plain path, yet it yields nothing.
    const Case cases[] = {
        {"Notes", "plain text asset\n"},
        {"Empty", ""},
        {"NoSuchFile", ""},
        {"Picture", ""},  // a picture is no text asset
        {"Shade", ""},    // nor is a material
        {"../Datas/Notes", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(dm->_LoadFile(c.name), c.text) << c.name;
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(DataManagerTest, LoadStartDataKeepsFileOrder) {
    const auto topics = DataManager::Instance()->LoadStartData("Topics0");
    ASSERT_EQ(topics.size(), 5u);
    // The ids in the file run from 1 to 5, so comparing each with its index plus one proves the
    // order as well as the content.
    for (size_t i = 0; i < topics.size(); ++i) EXPECT_EQ(topics[i].id, static_cast<int32_t>(i + 1));
    // Each continuation entry right after its bound entry.
    EXPECT_EQ(topics[1].bindNext, 1);
    EXPECT_EQ(topics[2].topic, "[]");
    EXPECT_EQ(topics[3].bindNext, 1);
    EXPECT_EQ(topics[4].topic, "[]");
    EXPECT_EQ(topics[0].topic, "向上走");
    EXPECT_EQ(topics[1].englishTopic, "First half\\nof a pair");  // the line-break mark stays two characters
    EXPECT_EQ(topics[3].noDoors, "24");
    EXPECT_EQ(topics[4].result, "13");
    EXPECT_TRUE(DataManager::Instance()->topicDataDic.empty());  // stores nothing
}

TEST_F(DataManagerTest, LoadStartDataOfSparseContent) {
    const auto topics = DataManager::Instance()->LoadStartData("Sparse");
    // A malformed entry is not dropped: it keeps its place with default values, so positions in
    // the list still match positions in the file.
    ASSERT_EQ(topics.size(), 3u);
    EXPECT_EQ(topics[0].id, 7);
    EXPECT_EQ(topics[0].topic, "只有题目");
    EXPECT_EQ(topics[0].englishTopic, "");
    EXPECT_EQ(topics[0].color, "");
    EXPECT_EQ(topics[1].englishTopic, "Only English");
    EXPECT_EQ(topics[1].result, "");  // given as a number
    EXPECT_EQ(topics[1].bindNext, 0); // given as a string
    EXPECT_EQ(topics[2].id, 0);       // not an object
    const auto lines = Log::TakeCaptured();
    // One line for each of the three malformed values: the numeric result, the text bindNext and
    // the entry that is no object. Members that are simply absent are not reported.
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) EXPECT_NE(line.text.find("Datas/Sparse"), std::string::npos) << line.text;
}

TEST_F(DataManagerTest, LoadStartDataOfUnusableFilesIsEmpty) {
    DataManager* dm = DataManager::Instance();
    EXPECT_TRUE(dm->LoadStartData("NoSuchFile").empty());
    EXPECT_TRUE(dm->LoadStartData("Empty").empty());
    EXPECT_TRUE(dm->LoadStartData("Picture").empty());
    EXPECT_TRUE(Log::TakeCaptured().empty());

    // Text that exists but cannot be parsed is the one case here that is logged. The missing,
    // empty and non-text files above are silent.
    EXPECT_TRUE(dm->LoadStartData("Broken").empty());
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, Platform::LogLevel::Error);
    EXPECT_NE(lines[0].text.find("Datas/Broken"), std::string::npos) << lines[0].text;
}

TEST_F(DataManagerTest, UnusableContentFilesLeaveTheListsAsTheyWere) {
    // In a folder whose level file is not JSON and whose world file is empty: empty lists, one error
    // line for the level file only.
    Resources::SetRoot(kFixtures + "/broken");
    DataManager* dm = DataManager::Instance();
    EXPECT_TRUE(dm->levelDatas.empty());
    EXPECT_TRUE(dm->worldData.empty());
    auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("Datas/LevelData"), std::string::npos) << lines[0].text;

    // Reloading from there keeps lists read earlier.
    DataManager::ResetForTests();
    Resources::SetRoot(kFixtures + "/content");
    dm = DataManager::Instance();
    // Switched only after Instance() has filled both lists from the good folder, so the two calls
    // below read the broken files into a manager that already has data.
    Resources::SetRoot(kFixtures + "/broken");
    dm->LoadLevelData();
    dm->LoadWorldData();
    EXPECT_EQ(dm->levelDatas.size(), 3u);
    EXPECT_EQ(dm->worldData.size(), 3u);
    lines = Log::TakeCaptured();
    // The unreadable level file is reported again on this second read, while the empty world file
    // still adds no line.
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(DataManagerTest, ReloadStoredFieldsSeesTheStoreAsAFreshStartWould) {
    DataManager* dm = DataManager::Instance();
    // Written straight to the store, behind the manager's back: its fields do not follow until
    // they are reloaded.
    PlayerPrefs::SetInt("heart", 9);
    PlayerPrefs::SetInt("silverSum", 8);
    PlayerPrefs::SetInt("goldSum", 7);
    PlayerPrefs::SetInt("worldUnlocking", 1);
    PlayerPrefs::SetInt("noMute", 0);
    dm->ReloadStoredFields();
    EXPECT_EQ(dm->heart, 9);
    EXPECT_EQ(dm->silverSum, 8);
    EXPECT_EQ(dm->goldSum, 7);
    // Unlike the first read at startup, a reload does take the stored world.
    EXPECT_EQ(dm->worldUnlocking, 1);
    EXPECT_FALSE(dm->noMute);

    PlayerPrefs::DeleteAll();
    dm->ReloadStoredFields();
    EXPECT_EQ(dm->heart, 0);
    EXPECT_EQ(dm->silverSum, 0);
    EXPECT_EQ(dm->goldSum, 0);
    EXPECT_EQ(dm->worldUnlocking, 0);
    // With the key gone sound returns to on, while the counters return to 0.
    EXPECT_TRUE(dm->noMute);
}

TEST(StaticConfig, KeyNames) {
    // Saved progress is found by these exact strings, so a renamed key would make existing saves
    // read as missing.
    EXPECT_EQ(StaticConfig::levelInfoKey, "level");
    EXPECT_EQ(StaticConfig::heartKey, "heart");
    EXPECT_EQ(StaticConfig::silverSum, "silverSum");
    EXPECT_EQ(StaticConfig::goldSum, "goldSum");
    EXPECT_EQ(StaticConfig::worldUnlocking, "worldUnlocking");
    EXPECT_EQ(StaticConfig::noMute, "noMute");
    EXPECT_EQ(StaticConfig::LevelKey(7), "level7");
    EXPECT_EQ(StaticConfig::LevelKey(12), "level12");
    EXPECT_EQ(StaticConfig::LevelKey(0), "level0");
    // This test has no fixture, so it clears the store itself before relying on an absent key.
    PlayerPrefs::ResetForTests();
    // A level with no stored state counts as locked, which holds only while LOCK equals the
    // default that GetInt returns.
    EXPECT_EQ(PlayerPrefs::GetInt(StaticConfig::LevelKey(7)), static_cast<int>(Common::LevelState::LOCK));
}

TEST_F(DataManagerTest, ANegativePriceCostsNothingAndIsLoggedOnce) {
    Resources::SetRoot(kFixtures + "/negative_price");
    DataManager* dm = DataManager::Instance();
    ASSERT_EQ(dm->levelDatas.size(), 2u);
    EXPECT_EQ(dm->levelDatas[0].price, 2);
    // The negative price is replaced by 0 while loading. Passed on to SubtractHeart, it would have
    // given hearts instead of costing them.
    EXPECT_EQ(dm->levelDatas[1].price, 0);
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("Datas/LevelData"), std::string::npos) << lines[0].text;
    // The trailing space keeps a message about level 10 or 12 from matching.
    EXPECT_NE(lines[0].text.find("level 1 "), std::string::npos) << lines[0].text;
}
