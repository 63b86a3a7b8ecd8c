// Letter spacing on real labels: each character's quad moves by its shift times Spacing, by the
// label's alignment and the character count of its line.
#include "menu/text_spacing.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "platform/utf16.h"
#include "support/ui_world.h"

namespace {

using namespace Platform;

class TextSpacingTest : public TestSupport::UIWorld {};

// The shift of each character (line feeds left out) between the label's stream with `spacing` and
// without the effect, in units of `spacing`; every vertex of a quad must move alike, and only along x.
std::vector<std::vector<float>> Shifts(const std::string& text, TextAnchor anchor, float spacing) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto make = [&](bool withEffect) {
        GameObject* o = GameObject::Create("label", canvas);
        o->AddComponent<RectTransform>()->SetPinned({0.5f, 0.5f}, {600, 300});
        auto* label = o->AddComponent<Text>();
        label->SetAlignment(anchor);
        label->SetText(text);
        if (withEffect) o->AddComponent<TextSpacing>()->Spacing = spacing;
        label->SetVerticesDirty();
        return label->vertices();
    };
    const std::vector<UIVertex> plain = make(false), spaced = make(true);
    EXPECT_EQ(plain.size(), spaced.size());

    std::vector<std::vector<float>> lines(1);
    const std::u16string units = ToUtf16(text);
    for (size_t q = 0; q < units.size() && 6 * q + 5 < spaced.size(); ++q) {
        if (units[q] == u'\n') {
            lines.emplace_back();
            continue;
        }
        const float dx = spaced[6 * q].position.x - plain[6 * q].position.x;
        for (size_t v = 0; v < 6; ++v) {
            EXPECT_FLOAT_EQ(spaced[6 * q + v].position.x - plain[6 * q + v].position.x, dx) << "quad " << q;
            EXPECT_EQ(spaced[6 * q + v].position.y, plain[6 * q + v].position.y) << "quad " << q;
        }
        lines.back().push_back(spacing == 0.0f ? dx : dx / spacing);
    }
    return lines;
}

TEST_F(TextSpacingTest, LinesSpreadByTheirAlignmentAndCharacterCount) {
    using L = std::vector<std::vector<float>>;
    struct Case {
        const char* text;
        TextAnchor anchor;
        L shifts;
    };
    const Case cases[] = {
        // Each line of a text of several lines, by its own count.
        {"abc\nxy", TextAnchor::UpperLeft, {{0, 1, 2}, {0, 1}}},
        {"abcd\nxyz", TextAnchor::MiddleCenter, {{-1.5f, -0.5f, 0.5f, 1.5f}, {-1, 0, 1}}},
        {"abc\nwxyz\nuv", TextAnchor::LowerCenter, {{-1, 0, 1}, {-1.5f, -0.5f, 0.5f, 1.5f}, {-0.5f, 0.5f}}},
        {"abc\nxy", TextAnchor::UpperRight, {{-2, -1, 0}, {-1, 0}}},
        {"abc\nxy", TextAnchor::LowerRight, {{-2, -1, 0}, {-1, 0}}},
        // A text of one line is counted as if it had one character more.
        {"abc", TextAnchor::MiddleLeft, {{0, 1, 2}}},
        {"abc", TextAnchor::UpperCenter, {{-1.5f, -0.5f, 0.5f}}},
        {"abcd", TextAnchor::MiddleCenter, {{-2, -1, 0, 1}}},
        {"abc", TextAnchor::MiddleRight, {{-3, -2, -1}}},
        // Code units, not characters: two Chinese characters and an emoji's two units.
        {"中文\xF0\x9F\x98\x80", TextAnchor::UpperLeft, {{0, 1, 2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Shifts(c.text, c.anchor, 2.0f), c.shifts);
        EXPECT_EQ(Shifts(c.text, c.anchor, -3.0f), c.shifts);  // narrowing mirrors widening
        // Spacing 0 leaves the mesh as it was.
        for (const auto& line : Shifts(c.text, c.anchor, 0.0f))
            for (float dx : line) EXPECT_EQ(dx, 0.0f);
    }
}

TEST_F(TextSpacingTest, WithoutALabelOrWhileInactiveTheMeshStaysAsItIs) {
    GameObject* o = GameObject::Create("bare");
    auto* effect = o->AddComponent<TextSpacing>();
    effect->Spacing = 5.0f;
    std::vector<UIVertex> stream(12);
    stream[6].position.x = 1.0f;
    const std::vector<UIVertex> before = stream;

    std::vector<UIVertex> none;
    effect->ModifyMesh(none);  // nothing to move: not even the missing label is reported
    EXPECT_TRUE(Log::TakeCaptured().empty());

    effect->ModifyMesh(stream);
    const auto logs = Log::TakeCaptured();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, LogLevel::Error);
    EXPECT_EQ(logs[0].text, "Missing Text component");

    o->AddComponent<Text>()->SetText("ab");
    o->SetActive(false);
    effect->ModifyMesh(stream);
    for (size_t i = 0; i < stream.size(); ++i) EXPECT_EQ(stream[i].position, before[i].position);
}

TEST_F(TextSpacingTest, StreamShorterThanTheTextIsShiftedAsFarAsItGoes) {
    GameObject* o = GameObject::Create("label");
    o->AddComponent<Text>()->SetText("abcd");
    auto* effect = o->AddComponent<TextSpacing>();
    effect->Spacing = 1.0f;
    std::vector<UIVertex> stream(9);  // one quad and a half
    effect->ModifyMesh(stream);
    for (size_t i = 0; i < stream.size(); ++i) EXPECT_EQ(stream[i].position.x, i < 6 ? 0.0f : 1.0f) << i;
}

}  // namespace
