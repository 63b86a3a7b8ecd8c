// The driver's level commands: a load straight after boot runs the hub's start duties first, and
// `expect` states the analytics events since the last look.
#include "app/driver.h"

#include <gtest/gtest.h>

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
