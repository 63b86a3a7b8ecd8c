#include "platform/ui_raycast.h"

#include "platform/box_collider.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/scroll_rect.h"
#include "platform/text.h"
#include "platform/toggle.h"
#include "support/ui_world.h"

using namespace Platform;

namespace {

class UIRaycastTest : public TestSupport::UIWorld {
protected:
    // The screen centre is (540, 960). "low" covers x 440..640, y 910..1010; its label 490..590 x
    // 940..980; "high", a later sibling, 540..740.
    void SetUp() override {
        UIWorld::SetUp();
        canvas = MakeCanvas();
        low = MakeButton("low", canvas, {200, 100});
        MakeWidget("label", low, {100, 40})->AddComponent<Text>()->SetText("Go");
        high = MakeButton("high", canvas, {200, 100}, {100, 0});
    }
    static GameObject* MakeButton(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 pos = {0, 0}) {
        auto* o = MakeWidget(name, parent, size, pos);
        o->AddComponent<Image>();
        o->AddComponent<Button>();
        return o;
    }
    static std::string ClickAt(glm::vec2 p) {
        GameObject* o = UIRaycast::FindClickTarget(p);
        return o ? o->name : "none";
    }

    GameObject* canvas = nullptr;
    GameObject* low = nullptr;
    GameObject* high = nullptr;
};

TEST_F(UIRaycastTest, TopmostWidgetInDrawOrderTakesTheClick) {
    const struct {
        glm::vec2 at;
        const char* target;
    } cases[] = {
        {{460, 960}, "low"},
        {{500, 960}, "low"},    // on the label: its button takes the click
        {{560, 960}, "high"},   // a later sibling is drawn over the whole of "low", label included
        {{740, 1010}, "high"},  // edges count
        {{100, 100}, "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(ClickAt(c.at), c.target) << c.at.x << "," << c.at.y;

    high->SetActive(false);
    EXPECT_EQ(ClickAt({600, 960}), "low");
}

TEST_F(UIRaycastTest, PanelsBlockWhatLiesBelowUnlessTheyLetThePointerThrough) {
    auto* panel = MakeWidget("panel", canvas, {1080, 1920});
    auto* background = panel->AddComponent<Image>();
    EXPECT_EQ(ClickAt({460, 960}), "none");
    auto* ok = MakeButton("btn_OK", panel, {100, 100}, {0, -300});
    EXPECT_EQ(ClickAt({540, 660}), "btn_OK");
    background->raycastTarget = false;
    EXPECT_EQ(ClickAt({460, 960}), "low");

    // A non-interactable button still catches the click (and does nothing with it).
    ok->GetComponent<Button>()->interactable = false;
    EXPECT_EQ(ClickAt({540, 660}), "btn_OK");
}

TEST_F(UIRaycastTest, CanvasesByOrderAndOtherClickTargets) {
    // A canvas made later but sorted below: its full-screen button only gets what the first misses.
    auto* under = MakeCanvas("under");
    under->GetComponent<Canvas>()->sortingOrder = -1;
    auto* back = MakeButton("back", under, {1080, 1920});
    EXPECT_EQ(ClickAt({460, 960}), "low");
    EXPECT_EQ(ClickAt({100, 100}), "back");
    back->GetComponent<RectTransform>()->sizeDelta = {10, 10};

    MakeWidget("dot", canvas, {50, 50}, {0, 400})->AddComponent<Toggle>();
    MakeWidget("Text_TiMu", canvas, {300, 60}, {0, -400})->AddComponent<BoxCollider>();
    EXPECT_EQ(ClickAt({540, 1360}), "dot");
    EXPECT_EQ(ClickAt({540, 560}), "Text_TiMu");
}

TEST_F(UIRaycastTest, DragsGoToTheScrollViewAroundTheHitAndItsViewClips) {
    auto* view = MakeWidget("view", canvas, {400, 400}, {0, 500});  // x 340..740, y 1260..1660
    view->AddComponent<ScrollRect>();
    auto* content = MakeWidget("content", view, {1200, 400});
    view->GetComponent<ScrollRect>()->content = content->GetComponent<RectTransform>();
    MakeButton("page", content, {100, 100});      // centred in the view
    MakeButton("far", content, {100, 100}, {500, 0});  // at x 990..1090: outside the view

    EXPECT_EQ(UIRaycast::FindDragTarget({540, 1460}), view);  // through the button on it
    EXPECT_EQ(ClickAt({540, 1460}), "page");
    EXPECT_EQ(ClickAt({1040, 1460}), "none");  // clipped away
    EXPECT_EQ(UIRaycast::FindDragTarget({460, 960}), nullptr);

    // The view installs the finder that the input uses for drag events.
    Input::SetPointer(true, {540, 1460});
    Tick();
    Input::SetPointer(true, {440, 1460});
    Tick();
    EXPECT_TRUE(view->GetComponent<ScrollRect>()->isDragging());
}

}  // namespace
