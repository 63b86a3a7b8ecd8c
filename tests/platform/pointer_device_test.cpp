// A real pointer on the real scenes: clicks decided from the events (a press and release between two
// frames still click, a drag does not), a quick flick between two frames still swipes, a key's stroke
// swipes as the driver's does, and the 3D hit test finds a turned side door.
#include "platform/pointer_device.h"

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "scenes/dev_tools.h"
#include "support/menu_session.h"

namespace {

using App::Json;
using Platform::PointerDevice;

class PointerDeviceTest : public TestSupport::MenuSession {
protected:
    // Runs frames as a front-end does: the device first, then the frame.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            device.BeforeFrame();
            Frames(1);
        }
    }
    glm::vec2 Centre(const std::string& path) {
        const Json r = Find(path)["screenRect"];
        return {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
    }
    void WaitForInput() {
        ASSERT_TRUE(TickUntil([&] { return LevelState()["controlSwitch"] == true; }));
    }
    PointerDevice device;
    const std::string level1 = "Canvas/slidePage/content/World0/Image/Levels/Level1";
};

TEST_F(PointerDeviceTest, APressAndReleaseBetweenTwoFramesClickTheButtonUnderThem) {
    SetPrefs({{"level1", 1}});
    OpenMenu();
    const glm::vec2 at = Centre(level1);
    device.Press(at);
    device.Move(at + glm::vec2(2, 1));  // within the drag threshold
    device.Release(at + glm::vec2(2, 1));
    Run(40);
    EXPECT_EQ(State()["scene"], "StartSpace");
}

TEST_F(PointerDeviceTest, ADragOrAReleaseOffThePlayAreaIsNoClick) {
    SetPrefs({{"level1", 1}});
    OpenMenu();
    const glm::vec2 at = Centre(level1);
    device.Press(at);
    Run(1);
    device.Move(at + glm::vec2(0, 40));
    device.Move(at);  // back over the button, but it travelled: a drag
    device.Release(at);
    Run(20);
    EXPECT_EQ(State()["scene"], "MainMenu");
    device.Press(at);
    device.Release(at, false);
    Run(20);
    EXPECT_EQ(State()["scene"], "MainMenu");
}

TEST_F(PointerDeviceTest, AFlickBetweenTwoFramesAndAKeyStrokeBothSwipe) {
    Load(1, 0);
    WaitForInput();
    const std::string result = LevelState()["entry"]["result"];
    ASSERT_EQ(result, "2");  // the first topic: the right door
    const int before = LevelState()["topicLevel"];
    const glm::vec2 centre(540, 960);
    device.Press(centre);
    for (int i = 1; i <= 5; ++i) device.Move(centre + glm::vec2(20.0f * i, 0));
    device.Release(centre + glm::vec2(100, 0));
    Run(3);
    ASSERT_TRUE(TickUntil([&] { return LevelState()["topicLevel"] == before + 1 && LevelState()["controlSwitch"] == true; }));

    const std::string next = LevelState()["entry"]["result"];
    const char* dirs[] = {nullptr, "up", "right", "down", "left"};
    const glm::vec2 vectors[] = {{0, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const int door = next.empty() || next[0] < '1' || next[0] > '4' ? 0 : next[0] - '0';
    if (door == 0) GTEST_SKIP() << "the second topic is answered by waiting";
    ASSERT_NE(dirs[door], nullptr);
    device.Swipe(vectors[door]);
    Run(PointerDevice::kStrokeMoves + 2);
    EXPECT_TRUE(TickUntil([&] { return LevelState()["topicLevel"] == before + 2; }, 300));
}

TEST_F(PointerDeviceTest, TheHitTestFindsATurnedSideDoor) {
    Scenes::DevTools::SetEnabled(true);  // the designer tools give the doors their colliders
    Load(1, 0);
    for (const char* door : {"Room/door2", "Room/door4", "Room/door1"}) {
        const Json p = Do({{"cmd", "project"}, {"path", door}, {"local", {0.3, 0.3, 0}}});
        Platform::GameObject* hit = PointerDevice::ClickTargetAt({p["screen"][0].get<float>(), p["screen"][1].get<float>()});
        ASSERT_NE(hit, nullptr) << door;
        EXPECT_EQ(hit->transform()->Path(), door);
    }
}

}  // namespace
