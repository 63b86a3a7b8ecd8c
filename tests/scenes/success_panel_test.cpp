// The success panel after the last topic, on the real level scene: it keeps moving after it appears
// (confetti, the medal's shine, the totals counting up), a gold bursts bigger than a silver, and "Next"
// starts the world's next level.
#include <gmock/gmock.h>

#include <cmath>

#include "support/level_session.h"

using App::Json;

namespace {

class SuccessPanelTest : public TestSupport::LevelSession {
protected:
    // The positions and sizes of everything the success panel draws, as one comparable value.
    Json PanelPicture(const std::string& picture) {
        Json shapes = Json::array();
        for (const std::string& path : {picture + "/Confetti", picture + "/Shine", picture + "/Glow",
                                        std::string("Canvas/panelSucceed/Totals")}) {
            const Json part = Find(path);
            shapes.push_back(part["screenRect"]);
            for (const auto& child : part["children"]) {
                const Json c = Find(path + "/" + child.get<std::string>());
                shapes.push_back({c["activeInHierarchy"], c["screenRect"], c.value("color", Json())});
            }
        }
        return shapes;
    }
    int Shown(const std::string& path) {
        int n = 0;
        const Json children = Find(path)["children"];
        for (const auto& child : children)
            n += Find(path + "/" + child.get<std::string>())["activeInHierarchy"].get<bool>();
        return n;
    }
    std::string Total(const char* group) { return Find(std::string("Canvas/panelSucceed/Totals/") + group + "/Text")["text"]; }
};

}  // namespace

TEST_F(SuccessPanelTest, KeepsMovingForTwoSecondsWhileTheTotalsCountUpToTheNewOnes) {
    Load(1, 0);
    PlayToSuccess();
    const std::string gold = "Canvas/panelSucceed/img_Yeall";
    ASSERT_TRUE(Active(gold));
    // The totals start where they stood before the level and end at the stored ones.
    EXPECT_EQ(Total("Gold"), "0");
    EXPECT_EQ(Total("Silver"), "0");
    Json before = PanelPicture(gold);
    for (int step = 0; step < 8; ++step) {  // every quarter second up to 2 s
        Do({{"cmd", "wait"}, {"seconds", 0.25}});
        const Json now = PanelPicture(gold);
        EXPECT_NE(now, before) << "still at " << (step + 1) * 0.25 << " s";
        before = now;
    }
    EXPECT_EQ(Total("Gold"), std::to_string(State()["data"]["goldSum"].get<int>()));
    EXPECT_EQ(Total("Silver"), std::to_string(State()["data"]["silverSum"].get<int>()));
    EXPECT_EQ(Total("Gold"), "1");
    // The burst is over by then: its pieces are gone, and the next showing bursts again.
    Do({{"cmd", "wait"}, {"seconds", 0.5}});
    EXPECT_EQ(Shown(gold + "/Confetti"), 0);
}

TEST_F(SuccessPanelTest, TheTutorialsHeartsCountIntoTheHeartTotal) {
    Do({{"cmd", "prefs"}, {"set", {{"heart", 2}}}});
    Load(0, 0);
    PlayToSuccess();
    ASSERT_TRUE(Active("Canvas/panelSucceed/img_YeallOne"));
    EXPECT_EQ(Total("Heart"), "2");
    Do({{"cmd", "wait"}, {"seconds", 0.8}});
    const int midway = std::stoi(Total("Heart"));
    EXPECT_GE(midway, 2);
    EXPECT_LT(midway, 5);
    Do({{"cmd", "wait"}, {"seconds", 1.5}});
    EXPECT_EQ(Total("Heart"), "5");
}

TEST_F(SuccessPanelTest, GoldBurstsBiggerThanSilver) {
    const auto count = [&](const std::string& path) { return Find(path)["children"].size(); };
    Do({{"cmd", "prefs"}, {"set", {{"heart", 3}}}});
    Load(1, 0);
    EXPECT_GT(count("Canvas/panelSucceed/img_Yeall/Confetti"), 2 * count("Canvas/panelSucceed/img_Blue/Confetti"));
    EXPECT_GT(count("Canvas/panelSucceed/img_Yeall/Shine"), count("Canvas/panelSucceed/img_Blue/Shine"));
    // A revived run ends in silver: its smaller burst plays.
    ASSERT_TRUE(AnswerWrong());
    ReviveForAHeart();
    PlayToSuccess();
    ASSERT_TRUE(Active("Canvas/panelSucceed/img_Blue"));
    Do({{"cmd", "wait"}, {"seconds", 0.3}});
    EXPECT_EQ(Shown("Canvas/panelSucceed/img_Blue/Confetti"), static_cast<int>(count("Canvas/panelSucceed/img_Blue/Confetti")));
}

TEST_F(SuccessPanelTest, NextShowsWhenTheWorldHasANextLevelAndStartsIt) {
    const struct {
        int level, world;
        bool next;
    } cases[] = {{0, 0, true}, {1, 0, true}, {2, 0, true}, {3, 0, false}, {4, 1, true}, {6, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Do({{"cmd", "prefs"}, {"set", {{"level0", 3}}}});  // past the tutorial's hint
        Load(c.level, c.world);
        PlayToSuccess();
        EXPECT_EQ(Find("Canvas/panelSucceed/btnNext")["activeSelf"], c.next);
        if (!c.next) continue;
        EXPECT_EQ(State()["prefs"]["level" + std::to_string(c.level + 1)], 1);
        Click("Canvas/panelSucceed/btnNext");
        Frames(2);
        const Json state = State();
        EXPECT_EQ(state["scene"], "StartSpace");
        EXPECT_EQ(state["data"]["level"], c.level + 1);
        EXPECT_EQ(state["data"]["world"], c.world);
        EXPECT_EQ(state["level"]["topicLevel"], 0);
        EXPECT_FALSE(Active("Canvas/panelSucceed"));
        // No advertisement on the way, as with "Again".
        EXPECT_EQ(state.value("adShowing", Json()), Json());
    }
}
