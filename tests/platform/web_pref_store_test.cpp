#include "platform/web_pref_store.h"

#include <random>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/player_prefs.h"
#include "support/game_reset.h"

using Platform::KeyValueStorage;
using Platform::Log;
using Platform::LogLevel;
using Platform::PlayerPrefs;
using Platform::WebPrefStore;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

namespace {

// localStorage as a map that can be made to refuse writes (full, or a private window).
struct FakeStorage : KeyValueStorage {
    std::map<std::string, std::string> values;
    bool refuse = false;
    int writes = 0;

    std::optional<std::string> Get(const std::string& key) override {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool Set(const std::string& key, const std::string& value, std::string& error) override {
        ++writes;
        if (refuse) {
            error = "QuotaExceededError";
            return false;
        }
        values[key] = value;
        return true;
    }
    void Remove(const std::string& key) override { values.erase(key); }
};

std::vector<std::string> ErrorLines() {
    std::vector<std::string> errors;
    for (const auto& line : Log::TakeCaptured())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    return errors;
}

class WebPrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::FreshProcess(); }
    void TearDown() override { TestSupport::FreshProcess(); }

    // The store on `storage`, with a fixed clock; the fake stays readable through the pointer.
    std::unique_ptr<WebPrefStore> Open(std::map<std::string, std::string> stored = {}) {
        auto fake = std::make_unique<FakeStorage>();
        fake->values = std::move(stored);
        storage = fake.get();
        return std::make_unique<WebPrefStore>(std::move(fake), [] { return std::string("20270101T120000Z"); });
    }

    FakeStorage* storage = nullptr;
};

TEST_F(WebPrefStoreTest, AFrameOfChangesIsOneWriteOfTheWholeValueThatTheNextStartReads) {
    PlayerPrefs::UseStore(Open({{WebPrefStore::kKey, R"({"version":1,"prefs":{"heart":2,"level0":3}})"}}));
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 2);
    PlayerPrefs::SetInt("heart", 5);
    PlayerPrefs::SetInt("goldSum", 1);
    PlayerPrefs::Commit();
    PlayerPrefs::Commit();  // nothing changed since: nothing written
    EXPECT_EQ(storage->writes, 1);
    EXPECT_EQ(storage->values[WebPrefStore::kKey], R"({"prefs":{"goldSum":1,"heart":5,"level0":3},"version":1})");

    std::string why;
    const auto again = WebPrefStore::Decode(storage->values[WebPrefStore::kKey], why);
    ASSERT_TRUE(again) << why;
    EXPECT_THAT(*again, UnorderedElementsAre(Pair("goldSum", 1), Pair("heart", 5), Pair("level0", 3)));
}

TEST_F(WebPrefStoreTest, ValuesOfAnotherShapeAreSetAsideAndTheGameStartsEmpty) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"version\":1,\"prefs\":{\"heart\":", "is not JSON"},
        {"[1,2]", "is not an object"},
        {R"({"prefs":{"heart":1}})", "is not an object with"},
        {R"({"version":2,"prefs":{"heart":1}})", "has version 2"},
        {R"({"version":1,"prefs":[1]})", "\"prefs\" that is not an object"},
        {R"({"version":1,"prefs":{"heart":"3"}})", "\"3\" for \"heart\""},
        {R"({"version":1,"prefs":{"heart":1.5}})", "1.5 for \"heart\""},
        {R"({"version":1,"prefs":{"heart":4294967296}})", "not a 32-bit integer"},
    };
    for (const auto& [stored, why] : cases) {
        SCOPED_TRACE(stored);
        auto store = Open({{WebPrefStore::kKey, stored}});
        EXPECT_TRUE(store->LoadAll().empty());
        EXPECT_THAT(ErrorLines(), ElementsAre(AllOf(HasSubstr(why), HasSubstr("quizrun.prefs.corrupt-20270101T120000Z"))));
        EXPECT_FALSE(storage->values.count(WebPrefStore::kKey));
        EXPECT_EQ(storage->values["quizrun.prefs.corrupt-20270101T120000Z"], stored);
    }
}

TEST_F(WebPrefStoreTest, ASecondSetAsideInTheSameSecondKeepsTheFirst) {
    auto store = Open({{WebPrefStore::kKey, "second"}, {"quizrun.prefs.corrupt-20270101T120000Z", "first"}});
    store->LoadAll();
    EXPECT_EQ(storage->values["quizrun.prefs.corrupt-20270101T120000Z"], "first");
    EXPECT_EQ(storage->values["quizrun.prefs.corrupt-20270101T120000Z-1"], "second");
}

TEST_F(WebPrefStoreTest, ACorruptValueThatCannotBeSetAsideIsNeverWrittenOver) {
    auto store = Open({{WebPrefStore::kKey, "garbage"}});
    storage->refuse = true;
    EXPECT_TRUE(store->LoadAll().empty());
    EXPECT_THAT(ErrorLines(), ElementsAre(HasSubstr("cannot be set aside (QuotaExceededError)")));
    storage->refuse = false;
    EXPECT_THROW(store->Commit({{"heart", 1}}), std::runtime_error);
    store->Clear();
    EXPECT_EQ(storage->values[WebPrefStore::kKey], "garbage");
}

TEST_F(WebPrefStoreTest, ARefusedWriteLogsOnceKeepsTheChangesAndIsTriedAgainWithTheNextChange) {
    PlayerPrefs::UseStore(Open());
    storage->refuse = true;
    PlayerPrefs::SetInt("heart", 1);
    for (int frame = 0; frame < 5; ++frame) PlayerPrefs::Commit();
    EXPECT_EQ(storage->writes, 1);  // frames without changes do not try again
    EXPECT_EQ(PlayerPrefs::PendingCount(), 1u);
    EXPECT_THAT(ErrorLines(), ElementsAre(HasSubstr("the browser refused to save (QuotaExceededError)")));

    PlayerPrefs::SetInt("goldSum", 2);
    PlayerPrefs::Commit();
    EXPECT_EQ(storage->writes, 2);
    EXPECT_TRUE(ErrorLines().empty());  // the same failure again: no new line

    storage->refuse = false;
    PlayerPrefs::SetInt("goldSum", 3);
    PlayerPrefs::Commit();
    EXPECT_EQ(PlayerPrefs::PendingCount(), 0u);
    std::string why;
    EXPECT_THAT(*WebPrefStore::Decode(storage->values[WebPrefStore::kKey], why),
                UnorderedElementsAre(Pair("goldSum", 3), Pair("heart", 1)));
}

}  // namespace

namespace {

// Frame after frame of changes to a few keys, with the storage refusing now and then: after every frame
// that the storage took, the stored value holds every key the game has, those of earlier frames too,
// and the next start reads them all back.
TEST_F(WebPrefStoreTest, EveryFrameWritesTheKeysOfEarlierFramesToo) {
    PlayerPrefs::UseStore(Open({{WebPrefStore::kKey, R"({"version":1,"prefs":{"level0":3}})"}}));
    std::mt19937 random(7);
    const char* const keys[] = {"heart", "silverSum", "goldSum", "level1", "level2", "worldUnlocking"};
    std::string stored = storage->values[WebPrefStore::kKey];
    for (int frame = 0; frame < 60; ++frame) {
        storage->refuse = frame % 10 >= 7;  // three frames in ten refused
        const int changes = 1 + static_cast<int>(random() % 2);
        for (int i = 0; i < changes; ++i) PlayerPrefs::SetInt(keys[random() % std::size(keys)], static_cast<int>(random() % 100));
        PlayerPrefs::Commit();
        if (storage->refuse) {
            EXPECT_EQ(storage->values[WebPrefStore::kKey], stored) << "frame " << frame << ": a refused write changed the value";
            continue;
        }
        stored = storage->values[WebPrefStore::kKey];
        std::string why;
        const auto decoded = WebPrefStore::Decode(stored, why);
        ASSERT_TRUE(decoded) << why;
        ASSERT_EQ(*decoded, PlayerPrefs::All()) << "frame " << frame;
    }
    // The last frames were refused: their changes land with the next change the storage takes.
    storage->refuse = false;
    PlayerPrefs::SetInt("noMute", 1);
    PlayerPrefs::Commit();
    const auto held = PlayerPrefs::All();
    EXPECT_EQ(held.size(), std::size(keys) + 2);

    auto restarted = std::make_unique<FakeStorage>();
    restarted->values = storage->values;
    PlayerPrefs::UseStore(std::make_unique<WebPrefStore>(std::move(restarted)));
    EXPECT_EQ(PlayerPrefs::All(), held);
}

}  // namespace
