// What lint checks of the colours the scenes pair: each label's ink on what is drawn under it, at 4.5:1
// for body text and 3:1 for large text, found through translucent backings, the pictures of earlier
// siblings and the dimmed picture of a button that takes no presses; the offender is named.
#include "tools/label_contrast_checker.h"

#include <gtest/gtest.h>

#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "render/draw_list_builder.h"
#include "scenes/scene_kit.h"
#include "support/ui_world.h"

namespace {

using Platform::Color;
using Platform::GameObject;
using Tools::ContentProblem;
using Tools::LabelContrastChecker;
namespace Kit = Scenes::Kit;

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kMid{0.46f, 0.46f, 0.46f, 1};  // white and black both stand at about 4.6:1 on it

class LabelContrastCheckerTest : public TestSupport::UIWorld {
protected:
    std::vector<std::string> Offenders(GameObject* root, Color ground = kBlack) {
        std::vector<ContentProblem> problems;
        LabelContrastChecker::Inspect(root->transform(), "Scene", ground, problems);
        std::vector<std::string> out;
        for (const ContentProblem& p : problems) out.push_back(p.entry);
        return out;
    }
};

TEST_F(LabelContrastCheckerTest, RatiosFollowTheRelativeLuminances) {
    struct Case {
        Color a, b;
        float ratio;
    };
    const Case cases[] = {
        {Color::White(), kBlack, 21.0f},
        {kMid, kMid, 1.0f},
        {Color::White(), kMid, 4.59f},
        {kBlack, kMid, 4.58f},
        {{1, 0, 0, 1}, Color::White(), 4.0f},  // pure red: the often quoted 4:1
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LabelContrastChecker::Contrast(c.a, c.b), c.ratio, 0.02f);
        EXPECT_NEAR(LabelContrastChecker::Contrast(c.b, c.a), c.ratio, 0.02f);
    }
}

TEST_F(LabelContrastCheckerTest, EachLabelIsMeasuredOnWhatIsDrawnUnderIt) {
    GameObject* canvas = Kit::Canvas("Canvas");
    // A dark card, and over it a grey label (2.6:1) and a white one.
    GameObject* card = Kit::Widget("Card", canvas, {.size = {800, 800}});
    Kit::Picture(card, {0.2f, 0.23f, 0.36f, 1});
    Kit::Label(Kit::Widget("quiet", card, {.size = {600, 60}, .position = {0, 300}}), "x", 44, {0.5f, 0.5f, 0.55f, 1});
    Kit::Label(Kit::Widget("plain", card, {.size = {600, 60}, .position = {0, 200}}), "x", 44, Color::White());
    // A light backing drawn as an earlier sibling under a white label: 1.1:1.
    Kit::Picture(Kit::Widget("Backing", card, {.size = {600, 100}, .position = {0, 0}}), {0.9f, 0.9f, 0.9f, 1});
    Kit::Label(Kit::Widget("onBacking", card, {.size = {600, 60}, .position = {0, 0}}), "x", 44, Color::White());
    // A light veil, four tenths opaque, lightens the dark card: dark ink reads on it, white no longer does.
    Kit::Picture(Kit::Widget("Veil", card, {.size = {600, 100}, .position = {0, -150}}), {1, 1, 1, 0.4f});
    Kit::Label(Kit::Widget("inkOnVeil", card, {.size = {600, 60}, .position = {0, -150}}), "x", 44, kBlack);
    Kit::Label(Kit::Widget("whiteOnVeil", card, {.size = {600, 60}, .position = {0, -150}}), "x", 44, Color::White());
    // Large text needs 3:1 only: white on mid grey-green at about 3.4:1.
    const Color green{0.4f, 0.6f, 0.4f, 1};
    Kit::Picture(Kit::Widget("Green", card, {.size = {600, 200}, .position = {0, -300}}), green);
    Kit::Label(Kit::Widget("big", card, {.size = {300, 100}, .position = {-150, -300}}), "x", 72, Color::White());
    Kit::Label(Kit::Widget("small", card, {.size = {300, 100}, .position = {150, -300}}), "x", 60, Color::White());
    // A hidden sibling draws nothing; a label outside every picture stands on the scene's ground.
    GameObject* hidden = Kit::Widget("Hidden", canvas, {.size = {200, 100}, .position = {0, 700}});
    Kit::Picture(hidden, Color::White());
    hidden->SetActive(false);
    Kit::Label(Kit::Widget("onGround", canvas, {.size = {200, 60}, .position = {0, 700}}), "x", 44, {0.3f, 0.3f, 0.3f, 1});

    EXPECT_EQ(Offenders(canvas), (std::vector<std::string>{"Canvas/Card/quiet", "Canvas/Card/onBacking",
                                                           "Canvas/Card/whiteOnVeil", "Canvas/Card/small", "Canvas/onGround"}));
}

// The check dims a button that takes no presses as the renderer draws it.
static_assert(LabelContrastChecker::kDisabledShade == Render::DrawListBuilder::kDisabledTint);

// A level button that takes no presses (a locked level) is drawn dimmed: a dark number that reads on
// the live button may sink on the locked one.
TEST_F(LabelContrastCheckerTest, ALockedButtonIsMeasuredDimmed) {
    GameObject* canvas = Kit::Canvas("Canvas");
    const Color blue{0.37f, 0.64f, 0.95f, 1};
    for (const bool locked : {false, true}) {
        GameObject* level = Kit::Widget(locked ? "locked" : "open", canvas, {.size = {460, 150}, .position = {0, locked ? -200.0f : 200.0f}});
        Kit::Picture(level, blue);
        level->AddComponent<Platform::Button>()->interactable = !locked;
        Kit::Label(Kit::Widget("Text", level, {.size = {200, 100}}), "7", 64, {0.06f, 0.06f, 0.09f, 1});
    }
    EXPECT_EQ(Offenders(canvas), std::vector<std::string>{"Canvas/locked/Text"});
}

}  // namespace
