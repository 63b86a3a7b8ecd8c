/*
 * Checks how anchors, pivot, size and position turn into rectangles, in canvas units and in screen
 * pixels, with y growing upwards. The tests build a small tree under a canvas, change a transform,
 * a size or the screen, and read the rectangle back. No test ticks the engine in between, so every
 * read has to reflect the change just made. The last test leaves geometry aside and checks which
 * canvases count as roots and in what order.
 */
#include "platform/rect_transform.h"

#include "platform/canvas.h"
#include "platform/screen.h"
#include "support/ui_world.h"

using namespace Platform;

namespace {

class RectTransformTest : public TestSupport::UIWorld {};

// The tolerance absorbs float rounding from the chain of scales and offsets. A failure is reported
// at these lines, so looping callers add a SCOPED_TRACE to tell which case it was.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct LayoutCase {
    const char* what;
    // Anchors are fractions of the parent's size. sizeDelta is added to the span between them, so
    // it is the plain size when both anchors coincide and a negative margin total when they
    // stretch.
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    Rect expected;  // canvas units on the 1080 x 1920 reference canvas
};

TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
    // For "centred" the anchor point is (540, 960); adding the position puts the pivot at (550,
    // 980), and half the size back from there is the corner (450, 930). For "stretched with
    // margins" the width is 1080 - 40 = 1040 and the pivot's x is 540 - 10 = 530, so the left edge
    // is 530 - 520 = 10.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {10, 20}, {450, 930, 200, 100}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {100, 100}, {50, -60}, {50, 1760, 100, 100}},
        {"pivot at the right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {200, 100}, {0, 0}, {340, 910, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {-10, -10}, {10, 20, 1040, 1860}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 30}, {0, 30, 1080, 150}},
    };
    auto* canvas = MakeCanvas();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* o = GameObject::Create(c.what, canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->SetAnchoredPosition(c.position);
        ExpectRect(rt->CanvasRect(), c.expected);
        ExpectRect(rt->ScreenRect(), c.expected);  // scale 1 on a 1080 x 1920 screen
    }
}

TEST_F(RectTransformTest, StretchedMarginsAndNestingGoThroughTheParents) {
    auto* canvas = MakeCanvas();
    auto* panel = GameObject::Create("panel", canvas);
    // The first pair is the left and bottom margin, the second the right and top: 1080 - 100 - 300
    // = 680 wide and 1920 - 200 - 400 = 1320 high.
    panel->AddComponent<RectTransform>()->SetStretched({100, 200}, {300, 400});
    ExpectRect(panel->GetComponent<RectTransform>()->CanvasRect(), {100, 200, 680, 1320});

    // A child of the panel pinned to the panel's lower-left corner; the panel scaled by half about its
    // centre takes the child along.
    auto* child = MakeWidget("child", panel, {100, 50}, {0, 0}, {0, 0});
    // With the pivot left at the centre, the child's corner would lie 50 units left of the panel's
    // corner and 25 below it.
    child->GetComponent<RectTransform>()->pivot = {0, 0};
    ExpectRect(child->GetComponent<RectTransform>()->CanvasRect(), {100, 200, 100, 50});
    // The parent's scale also shrinks the child's reported size, from 100 x 50 to 50 x 25.
    panel->transform()->localScale = {0.5f, 0.5f, 1};
    // Panel centre (440, 860); its lower-left corner moves halfway there.
    ExpectRect(child->GetComponent<RectTransform>()->CanvasRect(), {270, 530, 50, 25});

    // An object without a RectTransform fills its parent.
    auto* plain = GameObject::Create("plain", canvas);
    ExpectRect(RectTransform::FrameOf(plain->transform()).CanvasRect(), {0, 0, 1080, 1920});
}

TEST_F(RectTransformTest, CanvasFitsTheReferenceAreaOnAnyScreen) {
    auto* canvas = MakeCanvas();
    auto* full = GameObject::Create("full", canvas);
    full->AddComponent<RectTransform>()->SetStretched();
    auto* top = MakeWidget("top", canvas, {200, 100}, {0, -50}, {0.5f, 1});
    // Moves the measuring point to the widget's top edge, so the position of -50 is the gap below
    // the screen's top edge.
    top->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    auto* c = canvas->GetComponent<Canvas>();

    struct ScreenCase {
        int w, h;
        float scale;
        glm::vec2 canvasSize;
    };
    // The scale is the smaller of width / 1080 and height / 1920, and the canvas size is the
    // screen divided by it. For 1080 x 1080 that is min(1, 0.5625), giving 1080 / 0.5625 = 1920
    // units each way.
    const ScreenCase screens[] = {{1080, 1920, 1.0f, {1080, 1920}},
                                  {540, 960, 0.5f, {1080, 1920}},
                                  {1080, 1080, 0.5625f, {1920, 1920}},  // wider: the canvas grows sideways
                                  {1080, 2400, 1.0f, {1080, 2400}}};    // taller phone
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // The widgets were built before this call and are reused for each screen, so their
        // rectangles must follow a later resolution change.
        Screen::SetResolution(s.w, s.h);
        EXPECT_NEAR(c->scaleFactor(), s.scale, 1e-5f);
        EXPECT_NEAR(c->size().x, s.canvasSize.x, 1e-2f);
        EXPECT_NEAR(c->size().y, s.canvasSize.y, 1e-2f);
        ExpectRect(full->GetComponent<RectTransform>()->ScreenRect(), {0, 0, float(s.w), float(s.h)});
        // Pinned to the top edge: stays 50 units below it, centred, whatever the shape.
        const Rect r = top->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(r.yMax(), float(s.h) - 50 * s.scale, 1e-2f);
        EXPECT_NEAR(r.center().x, float(s.w) / 2, 1e-2f);
        EXPECT_NEAR(r.width, 200 * s.scale, 1e-2f);
    }
}

TEST_F(RectTransformTest, AnchoredPositionIsTheTransformsLocalPosition) {
    auto* canvas = MakeCanvas();
    auto* o = MakeWidget("o", canvas, {100, 100}, {30, 40});
    auto* rt = o->GetComponent<RectTransform>();
    EXPECT_EQ(o->transform()->localPosition, glm::vec3(30, 40, 0));
    // What moves the transform (a tween, a layout) moves the widget.
    o->transform()->localPosition.x = -70;
    ExpectRect(rt->CanvasRect(), {540 - 70 - 50, 960 + 40 - 50, 100, 100});
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-70, 40));
}

TEST_F(RectTransformTest, RootCanvasesInSortingThenSceneOrder) {
    auto* a = MakeCanvas("A");
    MakeCanvas("B");
    // The holder has no Canvas, so C still counts as a root although it is not at the top of the
    // scene.
    auto* holder = GameObject::Create("holder");
    auto* c = GameObject::Create("C", holder);
    c->AddComponent<Canvas>();
    MakeCanvas("nested")->transform()->SetParent(c->transform());  // part of C's tree, not a root
    a->GetComponent<Canvas>()->sortingOrder = 5;
    auto hidden = MakeCanvas("hidden");
    hidden->SetActive(false);

    std::vector<std::string> names;
    for (Canvas* canvas : Canvas::RootCanvases()) names.push_back(canvas->gameObject()->name);
    // A was created first but its sorting order of 5 puts it last; B and C tie and keep scene
    // order. The inactive canvas is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "C", "A"}));
}

}  // namespace
