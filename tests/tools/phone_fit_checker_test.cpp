// What lint checks of the scenes for a phone 360 CSS px wide: each control a player can press catches
// presses over 44 x 44 CSS px (132 canvas units) at least, its picture's own rectangle or a clear hit
// area under it, and each text is 12 CSS px (36 units) at least; the offender is named.
#include "tools/phone_fit_checker.h"

#include <gtest/gtest.h>

#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/toggle.h"
#include "scenes/scene_kit.h"
#include "support/ui_world.h"

namespace {

using Platform::GameObject;
using Tools::ContentProblem;
using Tools::PhoneFitChecker;
namespace Kit = Scenes::Kit;

class PhoneFitCheckerTest : public TestSupport::UIWorld {
protected:
    std::vector<std::string> Offenders(GameObject* root) {
        std::vector<ContentProblem> problems;
        PhoneFitChecker::Inspect(root->transform(), "Scene", problems);
        std::vector<std::string> out;
        for (const ContentProblem& p : problems) {
            EXPECT_EQ(p.file, "Scene");
            out.push_back(p.entry + ": " + p.reason);
        }
        return out;
    }
};

TEST_F(PhoneFitCheckerTest, SmallControlsAndTextsAreNamedWithTheirSizes) {
    GameObject* canvas = Kit::Canvas("Canvas");
    Kit::LocalizedButton("close", canvas, {.size = {420, 120}}, Platform::Color::White(), "k", "Close");
    Kit::IconButton("sound", canvas, {.size = {110, 110}}, Platform::Color::White(), "");
    Kit::Label(Kit::Widget("note", canvas, {.size = {300, 60}}), "fine print", 30);
    // Fine: a big button with a big caption, a small picture on a grown hit area, a page dot that only
    // shows the page, a label just at the least size.
    Kit::LocalizedButton("play", canvas, {.size = {500, 150}}, Platform::Color::White(), "k", "Play");
    Kit::GrowHitArea(Kit::IconButton("plus", canvas, {.size = {96, 96}}, Platform::Color::White(), "")->gameObject());
    Kit::Widget("dot", canvas, {.size = {30, 30}})->AddComponent<Platform::Toggle>()->interactable = false;
    Kit::Label(Kit::Widget("line", canvas, {.size = {300, 60}}), "read me", 36);
    // Hidden panels are checked all the same.
    GameObject* panel = Kit::Widget("panel", canvas, {.size = {800, 800}});
    Kit::LocalizedButton("ok", panel, {.size = {260, 110}}, Platform::Color::White(), "k", "OK");
    panel->SetActive(false);

    EXPECT_EQ(Offenders(canvas),
              (std::vector<std::string>{
                  "Canvas/close: the control catches presses over 420 x 120 units (140.0 x 40.0 CSS px at 360 px wide), "
                  "less than 44 x 44 CSS px",
                  "Canvas/sound: the control catches presses over 110 x 110 units (36.7 x 36.7 CSS px at 360 px wide), "
                  "less than 44 x 44 CSS px",
                  "Canvas/note: the label's text is 30 units (10.0 CSS px at 360 px wide), less than 12 CSS px",
                  "Canvas/panel/ok: the control catches presses over 260 x 110 units (86.7 x 36.7 CSS px at 360 px wide), "
                  "less than 44 x 44 CSS px",
              }));
}

// A control under a control passes its presses to none but itself, and a widget that catches no
// pointer grows nothing; a widget shrunk for a while (a card waiting at the pager's edge) counts at its
// own size.
TEST_F(PhoneFitCheckerTest, OnlyTheControlsOwnClearCatchersGrowItAndPassingScalesDoNotCount) {
    GameObject* canvas = Kit::Canvas("Canvas");
    Platform::Button* level = Kit::LocalizedButton("level", canvas, {.size = {460, 150}}, Platform::Color::White(), "k", "1");
    Platform::Button* badge =
        Kit::LocalizedButton("badge", level->gameObject(), {.size = {150, 64}}, Platform::Color::White(), "k", "Up");
    GameObject* glow = Kit::Widget("glow", badge->gameObject(), {.size = {300, 300}});
    Kit::Picture(glow, Platform::Color::White())->raycastTarget = false;
    level->transform()->localScale = {0.8f, 0.8f, 1.0f};
    const auto offenders = Offenders(canvas);
    ASSERT_EQ(offenders.size(), 2u);
    EXPECT_EQ(offenders[0].substr(0, offenders[0].find(':')), "Canvas/level/badge");
    EXPECT_NE(offenders[0].find("150 x 64 units"), std::string::npos) << offenders[0];
    EXPECT_EQ(offenders[1].substr(0, offenders[1].find(':')), "Canvas/level/badge/Text");
}

}  // namespace
