// The level controller on a small room of its own: the play order, the doors, the counter, the room's
// material and the level result. The real scene is played in start_space_scene_test.cpp.
#include "level/game_controller.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>

#include "platform/json.h"

#include "ads/ad_manager.h"
#include "analytics/firebase_event.h"
#include "core/data_manager.h"
#include "core/event_center.h"
#include "platform/mesh_renderer.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/services/firebase_analytics.h"
#include "platform/temp_dir.h"
#include "support/engine_fixture.h"

using namespace Platform;
using Common::TopicData;
using Script::FirebaseEvent::FirebaseEvent;
using Services::AnalyticsEvent;
using Services::FirebaseAnalytics;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Utils::Event::EventCallback;
using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

namespace {

// A topic as the content file gives it; ids name the entries in the checks.
struct Entry {
    int id;
    std::string topic = "t";
    int bindNext = 0;
    std::string color = "01234";
    std::string noDoors = "[]";
    std::string result = "1";
};

Entry Bound(int id) { return {id, "t", 1}; }
Entry Cont(int id) { return {id, "[]"}; }

std::vector<Entry> Plain(int count) {
    std::vector<Entry> out;
    for (int i = 1; i <= count; ++i) out.push_back({i});
    return out;
}

std::vector<int> Ids(const std::vector<TopicData>& list) {
    std::vector<int> ids;
    for (const auto& t : list) ids.push_back(t.id);
    return ids;
}

struct Counter : Platform::Trackable {
    int count = 0;
    void On(std::any) { ++count; }
};

const Color kUnset{0.5f, 0.25f, 0.125f, 1.0f};

::testing::AssertionResult Near(Color actual, Color expected) {
    const float d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                              std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (d < 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                                         << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ", " << expected.a << ")";
}

}  // namespace

class GameControllerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(assets / "Datas");
        std::filesystem::create_directories(assets / "Material/home");
        WriteFile(assets / "Datas/WorldData.json",
                  R"({"worldDataList":[{"id":0,"conditionSilver":0,"conditionGold":0,"name":"a"},)"
                  R"({"id":1,"conditionSilver":2,"conditionGold":1,"name":"b"}]})");
        WriteFile(assets / "Material/home/3.mat", R"({"color":[0.3,0.3,0.3],"emission":[0.1,0.2,0.3]})");
        Resources::SetRoot(assets.path.string());
        FirebaseEvent::GetInstance()->SetFirebaseCanUse(true);
    }

    // Writes the topic file "<name>" and makes it the topic list of `level` (levels up to it get a
    // one-topic file).
    void Level(int level, const std::string& name, const std::vector<Entry>& entries) {
        Platform::Json list = Platform::Json::array();
        for (const Entry& e : entries)
            list.push_back({{"id", e.id}, {"englishTopic", "e"}, {"topic", e.topic}, {"result", e.result},
                            {"color", e.color}, {"noDoors", e.noDoors}, {"bindNext", e.bindNext}});
        WriteFile(assets / ("Datas/" + name + ".json"), Platform::Json{{"topicDataList", list}}.dump());
        DataManager* dm = DataManager::Instance();
        while (dm->levelDatas.size() <= static_cast<size_t>(level)) {
            Common::LevelData filler;
            filler.topicData = name;
            dm->levelDatas.push_back(filler);
        }
        dm->levelDatas[static_cast<size_t>(level)].topicData = name;
        dm->level = level;
    }

    // The play order of the current level's topics with one seed (the creation step alone).
    std::vector<int> PlayOrder(uint32_t seed) {
        Random::Seed(seed);
        GameObject::Create("Shuffle")->AddComponent<GameController>();
        return Ids(DataManager::Instance()->topicDataDic);
    }

    // A room with the objects the controller needs, started (its first frame has run).
    GameController* Room(int world = 0) {
        DataManager::Instance()->world = world;
        LoadScene("Room", [this] {
            gc = GameObject::Create("GameController")->AddComponent<GameController>();
            MeshRenderer** doors[] = {&gc->door1, &gc->door2, &gc->door3, &gc->door4};
            for (int d = 0; d < 4; ++d) {
                auto* door = GameObject::Create("door" + std::to_string(d + 1));
                *doors[d] = door->AddComponent<MeshRenderer>();
                (*doors[d])->material().SetColor("_EmissionColor", kUnset);
                for (int c = 0; c <= 5; ++c) GameObject::Create(c < 5 ? "deco" + std::to_string(c) : "frame", door);
            }
            MeshRenderer** surfaces[] = {&gc->wall, &gc->wall1, &gc->wall2, &gc->wall3, &gc->wall4, &gc->floor};
            for (auto** s : surfaces) *s = GameObject::Create("surface")->AddComponent<MeshRenderer>();
            for (Transform** digits : {&gc->number1, &gc->number2}) {
                *digits = GameObject::Create("number")->transform();
                for (int c = 0; c < 10; ++c) GameObject::Create(std::to_string(c), *digits);
            }
        });
        return gc;
    }

    // Which of a transform's children are active, as a string of 0 and 1.
    static std::string Shown(Transform* t) {
        std::string out;
        for (int c = 0; c < t->childCount(); ++c) out += t->GetChild(c)->gameObject()->activeSelf() ? '1' : '0';
        return out;
    }
    static std::string Digits(GameController* g) {
        auto digit = [](Transform* t) {
            std::string shown = Shown(t);
            return std::count(shown.begin(), shown.end(), '1') == 1 ? std::to_string(shown.find('1')) : "?" + shown;
        };
        return digit(g->number1) + digit(g->number2);
    }
    static Color Emission(MeshRenderer* door) { return door->material().GetColor("_EmissionColor"); }

    static std::vector<AnalyticsEvent> Events() {
        auto events = FirebaseAnalytics::TakeEvents();
        for (auto& e : events) e.frame = 0;
        return events;
    }

    TempDir assets;
    GameController* gc = nullptr;
};

// ---- play order ----

TEST_F(GameControllerTest, OneEntryIsTheWholePlayOrder) {
    Level(1, "one", Plain(1));
    EXPECT_THAT(PlayOrder(7), ElementsAre(1));
}

TEST_F(GameControllerTest, FirstStaysFirstAndAnUnboundLastStaysLast) {
    Level(1, "four", Plain(4));
    std::set<std::vector<int>> seen;
    for (uint32_t seed = 0; seed < 60; ++seed) seen.insert(PlayOrder(seed));
    EXPECT_EQ(seen, (std::set<std::vector<int>>{{1, 2, 3, 4}, {1, 3, 2, 4}}));
}

TEST_F(GameControllerTest, BoundPairsStayTogetherInFileOrder) {
    Level(1, "first", {Bound(1), Cont(2), {3}, {4}});
    Level(2, "middle", {{1}, {2}, Bound(3), Cont(4), {5}});
    // A longer list, so that pairs are drawn from a full window too.
    Level(3, "long", {{1}, Bound(2), Cont(3), {4}, {5}, Bound(6), Cont(7), {8}, {9}, {10}});
    std::set<size_t> middlePlaces;
    for (uint32_t seed = 0; seed < 80; ++seed) {
        DataManager::Instance()->level = 1;
        const auto first = PlayOrder(seed);
        EXPECT_THAT(std::vector<int>(first.begin(), first.begin() + 2), ElementsAre(1, 2)) << seed;

        DataManager::Instance()->level = 2;
        const auto middle = PlayOrder(seed);
        ASSERT_EQ(middle.size(), 5u);
        const size_t at = std::find(middle.begin(), middle.end(), 3) - middle.begin();
        ASSERT_LT(at + 1, middle.size()) << seed;
        EXPECT_EQ(middle[at + 1], 4) << seed;
        middlePlaces.insert(at);

        DataManager::Instance()->level = 3;
        auto order = PlayOrder(seed);
        for (int head : {2, 6}) {
            const auto it = std::find(order.begin(), order.end(), head);
            ASSERT_NE(it + 1, order.end());
            EXPECT_EQ(*(it + 1), head + 1) << seed;
        }
        std::sort(order.begin(), order.end());
        EXPECT_THAT(order, ElementsAreArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    }
    EXPECT_GT(middlePlaces.size(), 1u) << "the pair is drawn at more than one place";
}

TEST_F(GameControllerTest, WithTenEntriesTheSecondIsOneOfEntriesTwoToFive) {
    Level(1, "ten", Plain(10));
    std::set<int> second;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        const auto order = PlayOrder(seed);
        ASSERT_EQ(order.size(), 10u);
        EXPECT_EQ(order.front(), 1);
        EXPECT_EQ(order.back(), 10);
        second.insert(order[1]);
    }
    EXPECT_EQ(second, (std::set<int>{2, 3, 4, 5}));
}

// Content that breaks the rules of bound pairs still gives a play order, at once.
// The play order as the shuffle gave it when it erased from the front of a vector (quadratic in the
// number of topics), kept here word for word but for the log lines: the linear shuffle must make the
// same draws and the same removals, so every seed keeps the order it always gave.
std::vector<int> FrontErasingShuffle(std::vector<Entry> list) {
    std::vector<int> order;
    auto take = [&](size_t i) {
        order.push_back(list[i].id);
        if (list[i].bindNext == 1 && i + 1 < list.size()) {
            order.push_back(list[i + 1].id);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i + 1));
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    };
    if (list.empty()) return order;
    take(0);
    while (!list.empty()) {
        const bool wide = list.size() > 5;
        const size_t window = wide ? 4 : std::max<size_t>(1, list.size() - 1);
        const bool drawable = std::any_of(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(window),
                                          [](const Entry& t) { return t.topic != "[]"; });
        if (!drawable) {
            list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(window));
            continue;
        }
        const int i = wide ? Random::Range(0, 4) : Random::Range(0, static_cast<int>(list.size()) - 1);
        if (list[static_cast<size_t>(i)].topic == "[]") continue;
        take(static_cast<size_t>(i));
    }
    return order;
}

TEST_F(GameControllerTest, EverySeedKeepsThePlayOrderOfTheFrontErasingShuffle) {
    // Lists of every length up to 40 and a long one, with pairs, stray continuation entries and bound
    // entries with nothing after them, made by a generator of the test's own.
    std::mt19937 make(7);
    std::vector<std::vector<Entry>> lists;
    for (int length : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 20, 25, 31, 40, 400}) {
        for (int variant = 0; variant < 3; ++variant) {
            std::vector<Entry> list;
            for (int id = 1; static_cast<int>(list.size()) < length; ++id) {
                const unsigned kind = make() % 10;
                if (variant == 0 || kind < 6) list.push_back({id});
                else if (kind < 8 && static_cast<int>(list.size()) + 2 <= length) {
                    list.push_back(Bound(id));
                    list.push_back(Cont(++id));
                } else if (kind == 8) list.push_back(Cont(id));
                else list.push_back(Bound(id));
            }
            lists.push_back(std::move(list));
        }
    }
    int level = 1;
    for (const auto& list : lists) {
        Level(level, "order" + std::to_string(level), list);
        ++level;
        for (uint32_t seed : {0u, 1u, 2u, 3u, 17u, 123456u, 4294967295u}) {
            const std::vector<int> played = PlayOrder(seed);
            const int nextDraw = Random::Range(0, 1 << 30);
            Random::Seed(seed);
            EXPECT_EQ(played, FrontErasingShuffle(list)) << "length " << list.size() << ", seed " << seed;
            EXPECT_EQ(nextDraw, Random::Range(0, 1 << 30)) << "the same number of draws";
        }
    }
}

TEST_F(GameControllerTest, BrokenPairsNeitherHangNorLoseRealTopics) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::vector<int> order;
        bool errorLine;
    };
    const Case cases[] = {
        {"only stray continuation entries left", {{1}, Cont(2), Cont(3)}, {1}, true},
        {"a stray continuation entry ahead of a topic", {{1}, Cont(2), {3}}, {1, 3}, true},
        {"a window of six stray entries", {{1}, Cont(2), Cont(3), Cont(4), Cont(5), Cont(6), Cont(7), {8}}, {1, 8}, true},
        {"the last entry bound to nothing", {{1}, Bound(2)}, {1, 2}, true},
        {"a lone first entry bound to nothing", {Bound(1)}, {1}, true},
        {"an empty list", {}, {}, false},
    };
    int level = 1;
    for (const Case& c : cases) {
        Level(level, "broken" + std::to_string(level), c.entries);
        ++level;
        Log::TakeCaptured();
        EXPECT_THAT(PlayOrder(3), ElementsAreArray(c.order)) << c.what;
        const auto lines = Log::TakeCaptured();
        EXPECT_EQ(!lines.empty(), c.errorLine) << c.what;
    }
}

TEST_F(GameControllerTest, ALevelOutsideTheListPlaysNothing) {
    Level(1, "one", Plain(1));
    DataManager::Instance()->topicDataDic = {TopicData{}};
    DataManager::Instance()->level = 5;
    EXPECT_TRUE(PlayOrder(0).empty());
    const auto lines = Log::TakeCaptured();
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.back().text, ::testing::HasSubstr("level 5"));
}

// ---- doors and counter ----

TEST_F(GameControllerTest, DoorCodesColourTheDoorsAndShowOneDecorationEach) {
    Level(1, "doors", {{1, "t", 0, "x1234"}, {2, "t", 0, "00914"}, {3, "t", 0, "30"}});
    Room();
    // A frame that the scene hid stays hidden: the controller never switches it.
    gc->door4->transform()->GetChild(5)->gameObject()->SetActive(false);
    gc->UpdateLevel({});

    MeshRenderer* doors[] = {gc->door1, gc->door2, gc->door3, gc->door4};
    EXPECT_TRUE(Near(Emission(gc->door1), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(Emission(gc->door2), {1, 0.9f, 0, 1}));
    EXPECT_TRUE(Near(Emission(gc->door3), {0, 0.4f, 1, 1}));
    EXPECT_TRUE(Near(Emission(gc->door4), {0.2f, 1, 0, 1}));
    EXPECT_EQ(Shown(doors[0]->transform()), "010001");
    EXPECT_EQ(Shown(doors[1]->transform()), "001001");
    EXPECT_EQ(Shown(doors[2]->transform()), "000101");
    EXPECT_EQ(Shown(doors[3]->transform()), "000010");

    // "00914": door1 white, door2 an unknown code (no decoration, its yellow kept), door3 red, door4 green.
    const Color yellow = Emission(gc->door2);
    gc->BroadcastUpdateLevel();
    EXPECT_TRUE(Near(Emission(gc->door1), {1, 1, 1, 1}));
    EXPECT_EQ(Shown(doors[0]->transform()), "100001");
    EXPECT_EQ(Emission(gc->door2), yellow);
    EXPECT_EQ(Shown(doors[1]->transform()), "000001");
    EXPECT_TRUE(Near(Emission(gc->door3), {1, 0, 0, 1}));

    // "30": too short for doors 2 to 4, which are left as an unknown code leaves them.
    const Color green = Emission(gc->door4);
    gc->BroadcastUpdateLevel();
    EXPECT_TRUE(Near(Emission(gc->door1), {1, 1, 1, 1}));
    EXPECT_EQ(Shown(doors[0]->transform()), "100001");
    for (int d = 1; d < 4; ++d) EXPECT_EQ(Shown(doors[d]->transform()).substr(0, 5), "00000") << d;
    EXPECT_EQ(Emission(gc->door4), green);
    EXPECT_EQ(Shown(doors[3]->transform()), "000000");
}

TEST_F(GameControllerTest, HiddenDoorsFollowNoDoors) {
    Level(1, "hidden", {{1, "t", 0, "01234", "13"}, {2, "t", 0, "01234", "[]"}, {3, "t", 0, "01234", "x4"}, {4}});
    Room();
    auto shown = [&] {
        std::string s;
        for (MeshRenderer* d : {gc->door1, gc->door2, gc->door3, gc->door4}) s += d->gameObject()->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "0101");
    gc->BroadcastUpdateLevel();
    EXPECT_EQ(shown(), "1111");
    gc->BroadcastUpdateLevel();
    EXPECT_EQ(shown(), "1110");
}

TEST_F(GameControllerTest, CounterShowsTheOpenTopicsCappedAtNinetyNine) {
    std::vector<Entry> many = Plain(120);
    Level(1, "twelve", Plain(12));
    Level(2, "many", many);
    DataManager::Instance()->level = 1;
    Room();
    EXPECT_EQ(Digits(gc), "12");
    for (int i = 0; i < 11; ++i) gc->BroadcastUpdateLevel();
    EXPECT_EQ(gc->topicLevel, 11);
    EXPECT_EQ(Digits(gc), "01");

    DataManager::Instance()->level = 2;
    Room();
    EXPECT_EQ(DataManager::Instance()->topicDataDic.size(), 120u);
    EXPECT_EQ(Digits(gc), "99");
    for (int i = 0; i < 30; ++i) gc->BroadcastUpdateLevel();
    EXPECT_EQ(Digits(gc), "90");
}

TEST_F(GameControllerTest, OnlyTheFirstTopicKeepsTheExtraTime) {
    Level(1, "three", Plain(3));
    Room();
    EXPECT_EQ(gc->propTime, 1.0f);
    gc->BroadcastUpdateLevel();
    EXPECT_EQ(gc->propTime, 0.0f);
    gc->propTime = 0.5f;
    gc->BroadcastUpdateLevel();
    EXPECT_EQ(gc->propTime, 0.5f);
}

TEST_F(GameControllerTest, TheWorldsMaterialDressesWallsAndFloor) {
    Level(1, "one", Plain(1));
    Room(3);
    for (MeshRenderer* s : {gc->wall, gc->wall1, gc->wall2, gc->wall3, gc->wall4, gc->floor}) {
        EXPECT_NEAR(s->material().color.r, 0.3f, 1e-6f);
        EXPECT_NEAR(s->material().GetColor("_EmissionColor").b, 0.3f, 1e-6f);
    }
    // Each surface holds its own copy.
    gc->wall->material().color = Color(1, 0, 0, 1);
    EXPECT_NEAR(gc->floor->material().color.r, 0.3f, 1e-6f);

    Log::TakeCaptured();
    Room(7);
    EXPECT_EQ(gc->floor->material().color, Color::White());
    const auto lines = Log::TakeCaptured();
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.back().text, ::testing::HasSubstr("Material/home/7"));
}

TEST_F(GameControllerTest, AnEmptyTopicListSetsUpNothingAndRecordsNoResult) {
    Level(1, "empty", {});
    Room();
    gc->UpdateLevel({});
    EXPECT_EQ(gc->topicLevel, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("level1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("level2"));
    EXPECT_EQ(Shown(gc->door1->transform()), "111111");
}

TEST_F(GameControllerTest, TheListenerComesAndGoesWithTheScene) {
    Level(1, "two", Plain(2));
    Room();
    EXPECT_EQ(EventCenter::ListenerCountForTests(EventTypeGame::UpdateLevel), 1u);
    LoadScene("Empty", [] {});
    EXPECT_EQ(EventCenter::ListenerCountForTests(EventTypeGame::UpdateLevel), 0u);
}

// ---- level result ----

struct ResultRow {
    const char* what;
    int level;
    int stored;          // -1: no key yet
    bool revived;
    int nextStored;      // -1: no key yet
    int newState;
    int silverGain, goldGain;
    int change;          // 9: left as it was
    int nextState;
    std::vector<std::pair<std::string, std::string>> events;  // name, parameter value ("" for none)
};

TEST_F(GameControllerTest, TheResultTableRanksStoresAndReports) {
    const std::string done = "自_排行_完成关卡";
    const ResultRow rows[] = {
        {"first finish of level 4 without a revive", 4, -1, false, -1, 3, 1, 1, 2, 1, {{done, "4"}}},
        {"first finish of level 6 with a revive", 6, 1, true, 0, 2, 1, 0, 1, 1,
         {{"自_流程_打通空间2", ""}, {done, "6"}}},
        {"a silver level replayed without a revive", 5, 2, false, 3, 3, 0, 1, 2, 3, {}},
        {"a silver level replayed with a revive", 5, 2, true, -1, 2, 0, 0, 9, 1, {}},
        {"a gold level replayed without a revive", 3, 3, false, 2, 3, 0, 0, 9, 2, {}},
        {"a gold level replayed with a revive", 3, 3, true, 1, 3, 0, 0, 9, 1, {}},
        {"the tutorial's first finish", 0, 1, false, -1, 3, 1, 1, 2, 1, {}},
        {"level 3 first finished", 3, 0, false, -1, 3, 1, 1, 2, 1, {{"自_流程_打通空间1", ""}, {done, "3"}}},
    };
    for (const ResultRow& row : rows) {
        SCOPED_TRACE(row.what);
        PlayerPrefs::DeleteAll();
        const std::string key = "level" + std::to_string(row.level);
        const std::string next = "level" + std::to_string(row.level + 1);
        if (row.stored >= 0) PlayerPrefs::SetInt(key, row.stored);
        if (row.nextStored >= 0) PlayerPrefs::SetInt(next, row.nextStored);
        DataManager* dm = DataManager::Instance();
        dm->silverSum = 10;
        dm->goldSum = 20;
        dm->change = 9;
        dm->lastLevel = -1;
        dm->worldUnlocking = 1;  // the last world: no unlock in these rows
        Level(row.level, "solo" + std::to_string(row.level), Plain(1));
        Room();
        if (row.revived) gc->noResurrection = false;
        Events();
        gc->BroadcastUpdateLevel();

        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), row.newState);
        EXPECT_EQ(PlayerPrefs::GetInt(next, -1), row.nextState);
        EXPECT_EQ(dm->silverSum, 10 + row.silverGain);
        EXPECT_EQ(dm->goldSum, 20 + row.goldGain);
        EXPECT_EQ(PlayerPrefs::GetInt("silverSum", -1), dm->silverSum);
        EXPECT_EQ(PlayerPrefs::GetInt("goldSum", -1), dm->goldSum);
        EXPECT_EQ(dm->change, row.change);
        EXPECT_EQ(dm->lastLevel, row.level);
        std::vector<std::pair<std::string, std::string>> sent;
        for (const auto& e : Events()) sent.emplace_back(e.name, e.value.value_or(""));
        EXPECT_EQ(sent, row.events);
    }
}

// A store holding the largest totals (edited or corrupt) neither overflows them nor stops the result.
TEST_F(GameControllerTest, TotalsAtTheLargestNumberStayThere) {
    Level(1, "solo", Plain(1));
    DataManager* dm = DataManager::Instance();
    dm->silverSum = std::numeric_limits<int32_t>::max();
    dm->goldSum = std::numeric_limits<int32_t>::max();
    dm->worldUnlocking = 1;
    Room();
    gc->BroadcastUpdateLevel();
    EXPECT_EQ(dm->silverSum, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(dm->goldSum, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetInt("silverSum"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetInt("level1"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("level2"), 1);
}

TEST_F(GameControllerTest, TotalsThatReachTheNextWorldUnlockIt) {
    Level(2, "solo", Plain(1));
    PlayerPrefs::SetInt("level2", 1);
    DataManager* dm = DataManager::Instance();
    dm->silverSum = 1;
    dm->goldSum = 0;
    Counter unlocks;
    EventCenter::AddListener(EventTypeGame::UpdateWorldLockinfo, EventCallback::Of(&unlocks, &Counter::On));
    Room();
    Events();
    gc->BroadcastUpdateLevel();
    EXPECT_EQ(unlocks.count, 1);
    EXPECT_EQ(dm->worldUnlocking, 1);
    EXPECT_TRUE(dm->newLock);
    EXPECT_EQ(PlayerPrefs::GetInt("worldUnlocking"), 1);
    const auto events = Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "自_流程_解锁空间1");
}
