// The driver's level commands: a load straight after boot runs the hub's start duties first, a load
// of a world the content does not have is refused, and `expect` states the analytics events since
// the last look.
#include "app/automation/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/level_session.h"

using App::Json;

namespace {

class DriverLevelTest : public TestSupport::LevelSession {};

}  // namespace

TEST_F(DriverLevelTest, ALoadRightAfterBootLetsTheHubStartFirst) {
    // As the program does: the hub is built before the first frame, then the first command loads a level.
    Platform::Engine::Boot("MainMenu");
    Load(1, 0);
    // The hub's first frame started the Firebase check and asked for advertisements.
    EXPECT_TRUE(Script::FirebaseEvent::FirebaseEvent::GetInstance()->IsFirebaseCanUse());
    EXPECT_EQ(State()["scene"], "StartSpace");
}

TEST_F(DriverLevelTest, ALoadOfAWorldOutOfRangeIsRefusedAndChangesNothing) {
    Load(1, 0);
    const int worlds = static_cast<int>(DataManager::Instance()->worldData.size());
    ASSERT_GT(worlds, 0);
    for (const auto& [scene, world] : {std::pair<const char*, int>{"StartSpace", worlds}, {"StartSpace", worlds + 40},
                                       {"MainMenu", worlds}}) {
        const Json answer = Send({{"cmd", "load"}, {"scene", scene}, {"level", 1}, {"world", world}});
        EXPECT_EQ(answer["ok"], false) << scene << " " << world;
        EXPECT_EQ(answer.value("error", ""), "world " + std::to_string(world) + " is not in the world list (" +
                                                 std::to_string(worlds) + " worlds)");
        EXPECT_EQ(DataManager::Instance()->world, 0) << "a refused load changes nothing";
        EXPECT_EQ(State()["scene"], "StartSpace");
    }
    EXPECT_EQ(Send({{"cmd", "load"}, {"scene", "StartSpace"}, {"level", 1}, {"world", worlds - 1}})["ok"], true);
}

TEST_F(DriverLevelTest, ExpectEventsComparesAndTakesTheEventsSinceTheLastLook) {
    Load(1, 0);
    Do({{"cmd", "events"}});
    Script::FirebaseEvent::FirebaseEvent::GetInstance()->EventSpaceDie("1");
    const Json wrong = Send({{"cmd", "expect"}, {"events", true}, {"equals", Json::array()}});
    EXPECT_EQ(wrong["ok"], false);
    EXPECT_NE(wrong["error"].get<std::string>().find("自_排行_关卡死亡次数"), std::string::npos) << wrong.dump();
    // Taken by the failed look: nothing is left for the next one.
    Do({{"cmd", "expect"}, {"events", true}, {"equals", Json::array()}});
    Script::FirebaseEvent::FirebaseEvent::GetInstance()->EventReviveByHeart();
    Do({{"cmd", "expect"}, {"events", true}, {"equals", Json::array({{{"name", "自_数量_用心复活次数"}}})}});
}

TEST_F(DriverLevelTest, TickUntilRunsFramesUntilTheValueEqualsOrItsMaximumRunsOut) {
    Load(1, 0);
    const int64_t frame = State()["frame"];
    // Already true: no frame runs.
    EXPECT_EQ(Do({{"cmd", "tick"}, {"until", {{"state", "scene"}, {"equals", "StartSpace"}}}, {"max", 5}}),
              (Json{{"ok", true}, {"frames", 0}}));
    EXPECT_EQ(State()["frame"], frame);
    // Checked before each frame and once after the last one.
    EXPECT_EQ(Do({{"cmd", "tick"}, {"until", {{"state", "frame"}, {"equals", frame + 3}}}, {"max", 3}})["frames"], 3);
    // Never true: every frame runs, and the answer names what it waited for and what it last saw.
    const Json never = Send({{"cmd", "tick"}, {"until", {{"state", "scene"}, {"equals", "Nowhere"}}}, {"max", 5}});
    EXPECT_EQ(never["ok"], false);
    const std::string error = never["error"];
    EXPECT_NE(error.find("\"Nowhere\""), std::string::npos) << error;
    EXPECT_NE(error.find("\"StartSpace\""), std::string::npos) << error;
    EXPECT_EQ(State()["frame"], frame + 3 + 5);
    // A selector with a field waits on an object: the game-over panel after a wrong door.
    const Json entry = LevelState()["entry"];
    std::string wrong;
    for (char d : std::string("1234"))
        if (std::string(entry["result"]).find(d) == std::string::npos) wrong = DirectionName(d);
    Do({{"cmd", "swipe"}, {"dir", wrong}});
    const Json shown = Do({{"cmd", "wait"}, {"seconds", 10},
                           {"until", {{"path", "Canvas/panelGameOver"}, {"field", "activeSelf"}, {"equals", true}}}});
    EXPECT_GT(shown["frames"], 0);
    EXPECT_TRUE(Active("Canvas/panelGameOver"));
}

TEST_F(DriverLevelTest, TickUntilRefusesWhatItCannotWaitFor) {
    Load(1, 0);
    const int64_t frame = State()["frame"];
    for (const Json& command : {
             Json{{"cmd", "tick"}, {"until", {{"state", "scene"}, {"equals", "x"}}}},  // no max
             Json{{"cmd", "tick"}, {"until", {{"state", "scene"}, {"equals", "x"}}}, {"max", 0}},
             Json{{"cmd", "tick"}, {"until", {{"state", "scene"}, {"equals", "x"}}}, {"max", 1000001}},
             Json{{"cmd", "tick"}, {"until", {{"state", "scene"}, {"equals", "x"}}}, {"max", 2}, {"frames", 2}},
             Json{{"cmd", "tick"}, {"until", {{"state", "scene"}}}, {"max", 2}},  // no equals
             Json{{"cmd", "tick"}, {"until", {{"path", "Canvas"}, {"equals", true}}}, {"max", 2}},  // no field
             Json{{"cmd", "tick"}, {"until", {{"events", true}, {"equals", Json::array()}}}, {"max", 2}},
             Json{{"cmd", "tick"}, {"until", "scene"}, {"max", 2}},
         }) {
        const Json answer = Send(command);
        EXPECT_EQ(answer["ok"], false) << command.dump();
        EXPECT_TRUE(answer["error"].is_string()) << command.dump();
    }
    EXPECT_EQ(State()["frame"], frame);
}
