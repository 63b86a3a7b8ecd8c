// A headless player: reading each topic from state.level.entry, it plays every level of the game's
// content to its success panel, one of them with a heart revive, then raises that one to gold. The
// stored states and totals must come out as the result table says.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/level_session.h"

using App::Json;

namespace {

class LevelBotTest : public TestSupport::LevelSession {};

struct BotRun {
    int level;
    bool revive;       // die once and revive for a heart
    int state;         // the level's stored state afterwards
    int silver, gold;  // totals afterwards
    int change;
    const char* picture;  // the success panel's picture
    int hearts;
    int worldUnlocking;  // the highest open world afterwards
};

}  // namespace

TEST_F(LevelBotTest, PlaysEveryLevelToItsSuccessPanelAndStoresWhatTheResultTableSays) {
    std::vector<BotRun> runs = {
        {0, false, 3, 1, 1, 2, "img_YeallOne", 3, 0},  // the tutorial's first finish grants three hearts
        {1, false, 3, 2, 2, 2, "img_Yeall", 3, 0},
        {2, false, 3, 3, 3, 2, "img_Yeall", 3, 0},
        {3, false, 3, 4, 4, 2, "img_Yeall", 3, 1},  // the totals open the second world
        {4, false, 3, 5, 5, 2, "img_Yeall", 3, 1},
        {5, true, 2, 6, 5, 1, "img_Blue", 2, 1},
        {6, false, 3, 7, 6, 2, "img_Yeall", 2, 2},  // seven silver and six gold open the third
        {5, false, 3, 7, 7, 2, "img_Yeall", 2, 2},  // silver replayed without a revive: gold only
    };
    const int levels = static_cast<int>(DataManager::Instance()->levelDatas.size());
    const int worlds = static_cast<int>(DataManager::Instance()->worldData.size());
    ASSERT_EQ(levels, 76) << "the tutorial and twenty-five worlds of three levels";
    ASSERT_EQ(worlds, 25);
    // Then every later level in order, each to gold: finishing a world's last level opens the next world.
    for (int level = 7; level < levels; ++level)
        runs.push_back({level, false, 3, level + 1, level + 1, 2, "img_Yeall", 2, std::min(level / 3, worlds - 1)});
    for (const BotRun& run : runs) {
        SCOPED_TRACE("level " + std::to_string(run.level));
        const int world = run.level == 0 ? 0 : (run.level - 1) / 3;
        Load(run.level, world);
        if (run.revive) {
            if (Active("Canvas/panelTiShi")) Click("Canvas/panelTiShi/btnTiShi");
            ASSERT_TRUE(AnswerWrong());
            ReviveForAHeart();
            EXPECT_EQ(LevelState()["noResurrection"], false);
        }
        PlayToSuccess();
        if (HasFatalFailure()) return;

        const Json s = State();
        EXPECT_TRUE(Active("Canvas/panelSucceed/" + std::string(run.picture)));
        EXPECT_EQ(s["prefs"]["level" + std::to_string(run.level)], run.state);
        EXPECT_GE(s["prefs"]["level" + std::to_string(run.level + 1)].get<int>(), 1) << "next level unlocked";
        EXPECT_EQ(s["data"]["silverSum"], run.silver);
        EXPECT_EQ(s["data"]["goldSum"], run.gold);
        EXPECT_EQ(s["prefs"]["silverSum"], run.silver);
        EXPECT_EQ(s["prefs"]["goldSum"], run.gold);
        EXPECT_EQ(s["data"]["change"], run.change);
        EXPECT_EQ(s["data"]["lastLevel"], run.level);
        EXPECT_EQ(s["data"]["heart"], run.hearts);
        EXPECT_EQ(s["data"]["worldUnlocking"], run.worldUnlocking);
        EXPECT_EQ(s["level"]["topicLevel"], s["level"]["count"]);
    }
    const Json prefs = State()["prefs"];
    for (int level = 0; level < levels; ++level) EXPECT_EQ(prefs["level" + std::to_string(level)], 3) << level;
    EXPECT_EQ(prefs["level" + std::to_string(levels)], 1) << "finishing the last level unlocks the number after it";
    EXPECT_EQ(prefs["worldUnlocking"], worlds - 1);
}
