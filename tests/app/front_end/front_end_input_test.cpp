// The front-end's input on the real scenes, as the window and the page hand it over: what a key of the
// key table does on the map and in a level, and that both surfaces name each key alike.
#include "app/front_end/front_end_input.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/front_end/key_table.h"

#include <algorithm>
#include <string>
#include "support/menu_session.h"

using App::Json;
using App::KeyTable;

namespace {

class FrontEndInputTest : public TestSupport::MenuSession {
protected:
    void SetUp() override {
        MenuSession::SetUp();
        driver.SetBeforeFrame([this] { input.BeforeFrame(); });
        OpenMenu();
    }
    void Key(const char* code) {
        const KeyTable::Key* key = KeyTable::ForCode(code);
        ASSERT_NE(key, nullptr) << code;
        input.Key(*key);
    }
    App::FrontEndInput input;
};

TEST_F(FrontEndInputTest, EscapeClosesTheMapsOpenPanelAndDoesNothingInALevel) {
    Press("Canvas/btnHowToPlay");
    Frames(30);
    ASSERT_TRUE(Shown("Canvas/panelHowToPlay"));
    Key("Escape");
    Frames(2);
    EXPECT_FALSE(Shown("Canvas/panelHowToPlay"));
    EXPECT_TRUE(MapTakesInput());

    Load(1, 0);
    const Json before = LevelState();
    Key("Escape");
    Frames(2);
    EXPECT_EQ(State()["scene"], "StartSpace");
    EXPECT_EQ(LevelState()["topicLevel"], before["topicLevel"]);
}

TEST_F(FrontEndInputTest, OnTheMapRightAndDBringTheNextWorldLeftAndAThePrevious) {
    const struct {
        const char* code;
        int step;
    } keys[] = {{"ArrowRight", 1}, {"ArrowLeft", -1}, {"KeyD", 1}, {"KeyA", -1}, {"KeyD", 1}, {"ArrowRight", 1}};
    for (const auto& k : keys) {
        const int before = PageID();
        Key(k.code);
        Frames(40);  // a stroke and the pager's step
        EXPECT_EQ(PageID(), before + k.step) << k.code;
    }
}

// A stroke the pointer makes over several frames, reported in play-area pixels; `inside` tells the
// input which points fall on the play area, as a surface does.
struct Stroke {
    glm::vec2 from, to;
};

TEST_F(FrontEndInputTest, ASwipeCountsWhereverItStartsAlsoWhollyOnTheBars) {
    // Screen 1080 x 1920: a bar of 200 pixels under the play area and one above it.
    const auto onScreen = [](glm::vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= 1080 && p.y <= 1920; };
    const auto strokeFor = [](char door) -> Stroke {
        switch (door) {
            case '1': return {{540, -180}, {540, 120}};     // up, from the bar below into the play area
            case '3': return {{540, 2100}, {540, 2000}};    // down, wholly on the bar above
            case '2': return {{300, -100}, {700, -100}};    // right, wholly on the bar below
            default: return {{700, 2050}, {300, 2050}};     // left, wholly on the bar above
        }
    };
    Load(1, 0);
    for (int topic = 0; topic < 3; ++topic) {
        ASSERT_TRUE(TickUntil([&] { return LevelState()["controlSwitch"] == true; }, 600));
        const Json level = LevelState();
        const std::string result = level["entry"]["result"];
        const auto door = std::find_if(result.begin(), result.end(), [](char c) { return c >= '1' && c <= '4'; });
        if (door == result.end()) {  // a waiting topic: its countdown answers it
            ASSERT_TRUE(TickUntil([&] { return LevelState()["topicLevel"] != level["topicLevel"]; }, 900));
            continue;
        }
        const Stroke s = strokeFor(*door);
        input.Press(s.from, onScreen(s.from));
        Frames(1);
        for (int step = 1; step <= 4; ++step) {
            input.Move(s.from + (s.to - s.from) * (step / 4.0f));
            Frames(1);
        }
        input.Release(s.to, onScreen(s.to));
        EXPECT_TRUE(TickUntil([&] { return LevelState()["topicLevel"] == level["topicLevel"].get<int>() + 1; }, 300))
            << "door " << *door << " of topic " << level["topicLevel"] << " was not taken by a stroke on the bars";
    }
}

TEST_F(FrontEndInputTest, ATapOffThePlayAreaHitsNothing) {
    const Json rect = Find("Canvas/btnGetHeart")["screenRect"];
    const glm::vec2 button(rect[0].get<float>() + rect[2].get<float>() / 2, rect[1].get<float>() + rect[3].get<float>() / 2);
    TakeSounds();
    // Begun off the play area and ended on the button, or begun on it and ended off it: no click.
    input.Press({button.x, 2000}, false);
    Frames(1);
    input.Move(button);
    Frames(1);
    input.Release(button, true);
    Frames(3);
    input.Press(button, true);
    Frames(1);
    input.Release({button.x, -10}, false);
    Frames(3);
    EXPECT_FALSE(Shown("Canvas/panelGetHeart"));
    // The same press and release on the play area is a click.
    input.Press(button, true);
    Frames(1);
    input.Release(button, true);
    Frames(3);
    EXPECT_TRUE(Shown("Canvas/panelGetHeart"));
}

TEST(KeyTable, TheWindowAndThePageNameEachKeyAlike) {
    const std::pair<const char*, int> keys[] = {
        {"ArrowUp", GLFW_KEY_UP},     {"KeyW", GLFW_KEY_W},       {"ArrowDown", GLFW_KEY_DOWN}, {"KeyS", GLFW_KEY_S},
        {"ArrowLeft", GLFW_KEY_LEFT}, {"KeyA", GLFW_KEY_A},       {"ArrowRight", GLFW_KEY_RIGHT},
        {"KeyD", GLFW_KEY_D},         {"Escape", GLFW_KEY_ESCAPE},
    };
    for (const auto& [code, glfwKey] : keys) {
        const KeyTable::Key* named = KeyTable::ForCode(code);
        ASSERT_NE(named, nullptr) << code;
        EXPECT_EQ(KeyTable::ForGlfwKey(glfwKey), named) << code;
    }
    // The browser's and the system's own keys are left alone.
    EXPECT_EQ(KeyTable::ForCode("F5"), nullptr);
    EXPECT_EQ(KeyTable::ForCode("Tab"), nullptr);
    EXPECT_EQ(KeyTable::ForGlfwKey(GLFW_KEY_F5), nullptr);
    EXPECT_EQ(KeyTable::ForCode(nullptr), nullptr);
}

}  // namespace
