// The front-end's input on the real scenes, as the window and the page hand it over: what a key of the
// key table does on the map and in a level, and that both surfaces name each key alike.
#include "app/front_end/front_end_input.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/front_end/key_table.h"
#include "support/menu_session.h"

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
    const App::Json before = LevelState();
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
