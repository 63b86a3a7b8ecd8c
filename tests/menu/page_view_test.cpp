// The pager on a real scroll view, dragged through the pointer as a player would: four 1080-wide pages
// in a 1080-wide view (pages at 0, 0.25, 0.5, 0.75), four dots in one group.
#include "menu/page_view.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/time.h"
#include "platform/toggle.h"
#include "platform/toggle_group.h"
#include "support/ui_world.h"

namespace {

using namespace Platform;

constexpr float kRange = 4320.0f - 1080.0f;  // content pixels between positions 0 and 1

class PageViewTest : public TestSupport::UIWorld {
protected:

    void Build(int pages = 4) {
        GameObject* canvas = MakeCanvas();
        GameObject* view = MakeWidget("view", canvas, {1080, 600});
        view->transform()->localScale = {0.5f, 0.5f, 1.0f};  // the pager sets its own scale back to 1
        scroll = view->AddComponent<ScrollRect>();
        GameObject* content = MakeWidget("content", view, {4320, 600}, {0, 0}, {0, 0.5f});
        content->GetComponent<RectTransform>()->pivot = {0, 0.5f};
        scroll->content = content->GetComponent<RectTransform>();
        for (int p = 0; p < pages; ++p) MakeWidget("page" + std::to_string(p), content, {1080, 600}, {1080.0f * p, 0});

        GameObject* dots = MakeWidget("dots", canvas, {200, 40}, {0, -400});
        auto* group = dots->AddComponent<ToggleGroup>();
        for (int p = 0; p < 4; ++p) {
            auto* dot = MakeWidget("dot" + std::to_string(p), dots, {40, 40})->AddComponent<Toggle>();
            dot->SetGroup(group);
            toggles.push_back(dot);
        }

        pager = view->AddComponent<PageView>();
        pager->content = scroll->content;
        pager->toggleList = dots->transform();
        pager->OnPageChanged = [this](int32_t page) { reports.push_back(page); };
        Tick();  // Start: the page list
    }

    float Position() const { return scroll->horizontalNormalizedPosition(); }

    // A drag that moves the view by `delta` in normalized position, released where it ends.
    static void Drag(float delta) {
        const float pixels = delta * kRange;
        Input::SetPointer(true, {800, 960});
        Tick();
        Input::SetPointer(true, {794, 960});  // past the threshold: the drag begins here
        Tick();
        Input::SetPointer(true, {794 - pixels, 960});
        Tick();
        Input::SetPointer(false, {794 - pixels, 960});
        Tick();
    }

    int DotOn() const {
        int on = -1;
        for (size_t i = 0; i < toggles.size(); ++i)
            if (toggles[i]->isOn()) on = on == -1 ? static_cast<int>(i) : -2;
        return on;
    }

    ScrollRect* scroll = nullptr;
    PageView* pager = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<int32_t> reports;
};

TEST_F(PageViewTest, PageListComesFromTheWidthsBeforeTheFirstFrame) {
    Build();
    EXPECT_EQ(pager->pages(), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(pager->transform()->localScale, glm::vec3(1.0f));
    EXPECT_EQ(pager->currentPage(), -1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(PageViewTest, DragEndSnapsToTheNearestPageOfWhereTheDragWasHeading) {
    struct Case {
        const char* name;
        int start;  // page shown before the drag; -1: a fresh pager
        float sensitivity;
        float delta;  // the drag's travel in normalized position
        int page;
        std::vector<int32_t> reports;
    };
    const Case cases[] = {
        {"short drag snaps back", 1, 0.0f, 0.1f, 1, {}},
        {"past halfway goes on", 2, 0.0f, -0.15f, 1, {1}},
        {"sensitivity adds the travel again", 1, 1.0f, 0.15f, 2, {2}},  // 0.25 -> 0.4 counts as 0.55
        {"halfway keeps the lower page", 1, 0.0f, 0.125f, 1, {}},
        {"past the last page", 2, 1.0f, 0.5f, 3, {3}},
        {"past the first page", 1, 1.0f, -0.25f, 0, {0}},
        {"first change reports page 0", -1, 0.0f, 0.05f, 0, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::FreshProcess();
        toggles.clear();
        Build();
        if (c.start >= 0) pager->pageTo(c.start);
        reports.clear();
        pager->sensitivity = c.sensitivity;

        Drag(c.delta);
        EXPECT_EQ(pager->currentPage(), c.page);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(DotOn(), c.page);
        EXPECT_TRUE(pager->settling());
        Tick(20);  // a settle takes 1 / smooting = 0.25 s
        EXPECT_FALSE(pager->settling());
        EXPECT_NEAR(Position(), pager->pages()[static_cast<size_t>(c.page)], 1e-5f);

        // Landing on the same page again reports nothing.
        Drag(0.02f);
        EXPECT_EQ(reports, c.reports);
    }
}

TEST_F(PageViewTest, SettleEndsAfterAQuarterSecondOfScaledTimeAndADragPausesIt) {
    Build();
    pager->pageTo(1);
    Drag(0.3f);  // 0.55: page 2; the release frame counts one frame of the settle
    const float released = Position();
    Tick(4);
    const float partWay = Position();
    EXPECT_GT(partWay, 0.5f);
    EXPECT_LT(partWay, released);

    // Frozen time never ends the settle.
    Time::timeScale = 0.0f;
    Tick(30);
    EXPECT_TRUE(pager->settling());
    Time::timeScale = 1.0f;

    Tick(9);  // 14 frames of 1/60 s
    EXPECT_TRUE(pager->settling());
    Tick(2);
    EXPECT_FALSE(pager->settling());
    EXPECT_EQ(Position(), 0.5f);

    // A press during a settle holds the view until the drag ends, which starts a new settle.
    Drag(0.1f);  // 0.6: page 2 again
    Tick(2);
    Input::SetPointer(true, {800, 960});
    Tick();
    Input::SetPointer(true, {794, 960});
    Tick();
    const float held = Position();
    Tick(20);
    EXPECT_TRUE(pager->settling());
    EXPECT_EQ(Position(), held);
    Input::SetPointer(false, {794, 960});
    Tick(20);
    EXPECT_FALSE(pager->settling());
    EXPECT_NEAR(Position(), 0.5f, 1e-5f);
}

TEST_F(PageViewTest, PageToJumpsInsideThePagesOnly) {
    Build();
    for (int32_t outside : {-1, 4}) pager->pageTo(outside);
    EXPECT_EQ(Position(), 0.0f);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(DotOn(), -1);

    pager->pageTo(3);
    EXPECT_NEAR(Position(), 0.75f, 1e-6f);
    EXPECT_EQ(reports, (std::vector<int32_t>{3}));
    EXPECT_EQ(DotOn(), 3);
    pager->pageTo(3);
    EXPECT_EQ(reports, (std::vector<int32_t>{3}));

    // During a settle the jump is immediate, and the settle then carries the view back to its target.
    pager->pageTo(1);
    Drag(0.2f);  // 0.45: page 2
    Tick();
    pager->pageTo(0);
    EXPECT_EQ(Position(), 0.0f);
    EXPECT_EQ(reports, (std::vector<int32_t>{3, 1, 2, 0}));
    Tick();
    EXPECT_GT(Position(), 0.0f);
    Tick(20);
    EXPECT_NEAR(Position(), 0.5f, 1e-5f);
    EXPECT_EQ(pager->currentPage(), 0);
}

TEST_F(PageViewTest, WithoutPagesNothingHappens) {
    Build(0);
    EXPECT_TRUE(pager->pages().empty());
    Drag(0.0f);
    pager->pageTo(0);
    Tick(20);
    EXPECT_EQ(pager->currentPage(), -1);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(pager->settling());
}

}  // namespace
