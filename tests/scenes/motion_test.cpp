// Motion between states on the real scenes: the run through a right door carries the camera and a veil
// into the next room, the map and the level fade into each other without taking a tap, the tutorial's
// finger swipes toward the door, the map beats on the next level to play and each card shows its medals.
#include <gmock/gmock.h>

#include <cmath>

#include "level/game_ui_manager.h"
#include "platform/input.h"
#include "platform/rect_transform.h"
#include "platform/ui_raycast.h"
#include "support/menu_session.h"
#include "support/scene_objects.h"

using App::Json;

namespace {

class MotionTest : public TestSupport::MenuSession {
protected:
    double Alpha(const std::string& path) { return Find(path)["color"][3].get<double>(); }
    Json CameraAt() { return Find("Main Camera")["position"]; }
    std::string Topic() { return Find("Canvas/TopicBack/txtTopic")["text"]; }
    double ScaleOf(const std::string& path) { return Find(path)["scale"][0].get<double>(); }
};

const Json kRest = Json::array({0.0, 11.0, -10.5});

}  // namespace

TEST_F(MotionTest, ARightDoorCarriesTheCameraAndAVeilIntoTheNextRoom) {
    Load(1, 0);
    ASSERT_TRUE(TickUntil([&] { return LevelState()["controlSwitch"] == true && CameraAt() == kRest; }, 60));
    EXPECT_EQ(Alpha("Canvas/roomVeil"), 0.0);
    const std::string before = Topic();
    const std::string result = LevelState()["entry"]["result"];
    const char* dir = nullptr;
    for (char d : result)
        if ((dir = DirectionName(d))) break;
    ASSERT_NE(dir, nullptr);
    Do({{"cmd", "swipe"}, {"dir", dir}});
    // Frame by frame until control is back: the camera leaves its place, the room darkens before the
    // topic changes and is still veiled in the first frame of the new one.
    double darkestBeforeChange = 0.0, veilAtChange = -1.0;
    bool moved = false;
    for (int frame = 0; frame < 90 && !(LevelState()["controlSwitch"] == true && Topic() != before); ++frame) {
        Frames(1);
        moved = moved || CameraAt() != kRest;
        if (Topic() == before) darkestBeforeChange = std::max(darkestBeforeChange, Alpha("Canvas/roomVeil"));
        else if (veilAtChange < 0) veilAtChange = Alpha("Canvas/roomVeil");
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(darkestBeforeChange, 0.3);
    EXPECT_GT(veilAtChange, 0.3);
    ASSERT_NE(Topic(), before);
    // Settled in the new room: the camera home, the veil clear.
    ASSERT_TRUE(TickUntil([&] { return CameraAt() == kRest; }, 30));
    EXPECT_EQ(Alpha("Canvas/roomVeil"), 0.0);
}

TEST_F(MotionTest, TheMapAndTheLevelFadeInWithoutTakingATap) {
    SetPrefs({{"level0", 3}, {"level1", 1}});
    OpenMenu();
    Seconds(1.0);
    // Into the level by its button: the level opens under the veil, which clears within 0.3 s.
    Click("Canvas/slidePage/content/World0/Image/Levels/Level1");
    Frames(2);
    ASSERT_EQ(State()["scene"], "StartSpace");
    EXPECT_TRUE(Active("Canvas/sceneFade"));
    EXPECT_GT(Alpha("Canvas/sceneFade"), 0.5);
    // The veil takes no tap: what is under it does.
    auto* under = TestSupport::PartAt<Platform::RectTransform>("Canvas/TopicBack");
    ASSERT_NE(under, nullptr);
    EXPECT_NE(Platform::UIRaycast::FindClickTarget(under->ScreenRect().center()), TestSupport::ObjectAt("Canvas/sceneFade"));
    Seconds(0.35);
    EXPECT_FALSE(Active("Canvas/sceneFade"));
    // And back to the map the way the wait panel's "Home" goes.
    auto* hud = TestSupport::PartAt<GameUIManager>("GameUIManager");
    ASSERT_NE(hud, nullptr);
    hud->ReturnMainMenu();
    Frames(2);
    ASSERT_EQ(State()["scene"], "MainMenu");
    EXPECT_GT(Alpha("Canvas/sceneFade"), 0.5);
    Seconds(0.35);
    EXPECT_FALSE(Active("Canvas/sceneFade"));
    // A set-up load is no move of the player's: it opens as it is.
    Load(1, 0);
    EXPECT_FALSE(Active("Canvas/sceneFade"));
}

TEST_F(MotionTest, TheTutorialsFingerSwipesTowardTheFirstDoorWhileTheGameIsFrozen) {
    SetPrefs({{"level0", 1}});
    Load(0, 0);
    ASSERT_TRUE(Active("Canvas/panelTiShi"));
    ASSERT_EQ(State()["timeScale"], 0.0);
    const std::string result = LevelState()["entry"]["result"];
    const char door = result.find_first_of("1234") == std::string::npos ? '0' : result[result.find_first_of("1234")];
    ASSERT_NE(door, '0');
    // Over one swipe the finger travels along the door's direction, and it shows and hides.
    std::vector<Json> at;
    double most = 0.0, least = 1.0;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        at.push_back(Find("Canvas/panelTiShi/Finger")["position"]);
        most = std::max(most, Alpha("Canvas/panelTiShi/Finger"));
        least = std::min(least, Alpha("Canvas/panelTiShi/Finger"));
    }
    EXPECT_GT(most, 0.9);
    EXPECT_LT(least, 0.1);
    const int axis = door == '1' || door == '3' ? 1 : 0;
    const double sign = door == '1' || door == '2' ? 1.0 : -1.0;
    double travel = 0.0;
    for (size_t i = 1; i < at.size(); ++i) travel = std::max(travel, sign * (at[i][axis].get<double>() - at[0][axis].get<double>()));
    EXPECT_GT(travel, 100.0);
    EXPECT_EQ(at.front()[1 - axis], at.back()[1 - axis]) << "no move across the swipe";
}

TEST_F(MotionTest, TheMapBeatsOnTheNextLevelAndEachCardShowsItsMedals) {
    SetPrefs({{"level0", 3}, {"level1", 3}, {"level2", 2}, {"level3", 1}, {"worldUnlocking", 1}});
    OpenMenu();
    Seconds(1.0);
    const std::string levels = "Canvas/slidePage/content/World0/Image/Levels/";
    double lowest = 10, highest = 0;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        lowest = std::min(lowest, ScaleOf(levels + "Level3"));
        highest = std::max(highest, ScaleOf(levels + "Level3"));
        for (const char* still : {"Level0", "Level1", "Level2"}) EXPECT_EQ(ScaleOf(levels + still), 1.0) << still;
    }
    EXPECT_GT(highest - lowest, 0.03);
    // Gold, gold, silver, still to earn.
    const std::string medals = "Canvas/slidePage/content/World0/Image/Medals/";
    EXPECT_EQ(Find(medals + "Medal0")["sprite"], "Texture/gold");
    EXPECT_EQ(Find(medals + "Medal1")["sprite"], "Texture/gold");
    EXPECT_EQ(Find(medals + "Medal2")["sprite"], "Texture/silver");
    EXPECT_EQ(Alpha(medals + "Medal2"), 1.0);
    EXPECT_LT(Alpha(medals + "Medal3"), 0.5);
    // Once level 3 is done the beat moves on, past the world's end, to world 1's first level.
    SetPrefs({{"level3", 2}, {"level4", 1}});
    Frames(2);
    EXPECT_EQ(ScaleOf(levels + "Level3"), 1.0);
    EXPECT_EQ(Find(medals + "Medal3")["sprite"], "Texture/silver");
    EXPECT_EQ(Alpha(medals + "Medal3"), 1.0);
}
