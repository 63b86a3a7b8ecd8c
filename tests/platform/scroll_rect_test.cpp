#include "platform/scroll_rect.h"

#include "platform/image.h"
#include "platform/input.h"
#include "platform/ui_raycast.h"
#include "support/ui_world.h"

using namespace Platform;

namespace {

// Four 1080-wide pages in a full-width view 600 high, the content pinned at the view's left edge.
class ScrollRectTest : public TestSupport::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        auto* view = MakeWidget("view", MakeCanvas(), {1080, 600});
        scroll = view->AddComponent<ScrollRect>();
        auto* content = MakeWidget("content", view, {4320, 600}, {0, 0}, {0, 0.5f});
        content->GetComponent<RectTransform>()->pivot = {0, 0.5f};
        scroll->content = content->GetComponent<RectTransform>();
        events = view->AddComponent<DragEvents>();
    }

    // A pager beside the scroll view hears the same drag events.
    struct DragEvents : Component {
        std::vector<std::string> seen;
        void OnBeginDrag(const PointerEventData&) override { seen.push_back("begin"); }
        void OnEndDrag(const PointerEventData&) override { seen.push_back("end"); }
    };

    float ContentX() const { return scroll->content->anchoredPosition().x; }

    // Press at `fromX`, move through each of `xs` (a frame each), release at the last one.
    static void Drag(float fromX, std::initializer_list<float> xs, float y = 960) {
        Input::SetPointer(true, {fromX, y});
        Tick();
        for (float x : xs) {
            Input::SetPointer(true, {x, y});
            Tick();
        }
        Input::SetPointer(false, {*(xs.end() - 1), y});
        Tick();
    }

    ScrollRect* scroll = nullptr;
    DragEvents* events = nullptr;
};

TEST_F(ScrollRectTest, ContentFollowsThePointerOneToOneFromWhereTheDragBegan) {
    Input::SetPointer(true, {900, 960});
    Tick();
    Input::SetPointer(true, {890, 960});  // past the threshold: the drag begins here
    Tick();
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_EQ(ContentX(), 0);
    Input::SetPointer(true, {690, 900});  // vertical movement is ignored
    Tick();
    EXPECT_FLOAT_EQ(ContentX(), -200);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 200.0f / 3240.0f, 1e-6f);
    Input::SetPointer(false, {590, 900});
    Tick();
    EXPECT_FLOAT_EQ(ContentX(), -300);  // the release frame's movement counts too
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_EQ(events->seen, (std::vector<std::string>{"begin", "end"}));

    // No inertia: nothing moves after the release.
    Tick(10);
    EXPECT_FLOAT_EQ(ContentX(), -300);
}

TEST_F(ScrollRectTest, DragIsClampedAtBothEnds) {
    Drag(500, {510, 900});  // rightward from the left end: nothing to show there
    EXPECT_FLOAT_EQ(ContentX(), 0);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);

    Drag(1000, {990, 10, -990, -1990, -2990});  // 3980 to the left, but only 3240 to go
    EXPECT_FLOAT_EQ(ContentX(), -3240);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);

    // Back from past the end: the content stays put until the pointer is back where it hit the end.
    Drag(1000, {990, 500, 1090});
    EXPECT_FLOAT_EQ(ContentX(), -3240 + 100);
}

TEST_F(ScrollRectTest, ScreenPixelsAreConvertedToCanvasUnits) {
    Screen::SetResolution(540, 960);  // canvas scale 0.5: one pixel is two units
    Drag(400, {395, 295}, 480);
    EXPECT_FLOAT_EQ(ContentX(), -200);
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContentAndIsClamped) {
    const struct {
        float set, get, contentX;
    } cases[] = {{0.5f, 0.5f, -1620}, {1.0f, 1.0f, -3240}, {0.0f, 0.0f, 0}, {1.5f, 1.0f, -3240}, {-1.0f, 0.0f, 0}};
    for (const auto& c : cases) {
        scroll->SetHorizontalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), c.get) << c.set;
        EXPECT_FLOAT_EQ(ContentX(), c.contentX) << c.set;
    }
    // Content no wider than the view stays at the left end.
    scroll->content->sizeDelta.x = 800;
    scroll->SetHorizontalNormalizedPosition(0.7f);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(ContentX(), 0);
}

TEST_F(ScrollRectTest, DragsOutsideTheViewOrUnderAPanelDoNotScroll) {
    Drag(500, {400, 300}, 1500);  // above the 600-high view
    EXPECT_FLOAT_EQ(ContentX(), 0);

    auto* panel = MakeWidget("panel", GameObject::Find("Canvas"), {1080, 1920});
    panel->AddComponent<Image>();
    Drag(500, {400, 300});
    EXPECT_FLOAT_EQ(ContentX(), 0);
    EXPECT_TRUE(events->seen.empty());
}

}  // namespace
