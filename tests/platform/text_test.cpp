#include "platform/text.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/font.h"
#include "support/ui_world.h"

using namespace Platform;

namespace {

class TextTest : public TestSupport::UIWorld {
protected:
    // A label of 400 x 200 canvas units at the centre of the canvas (local rect -200..200, -100..100).
    Text* MakeLabel(const std::string& text, int fontSize = 20, TextAnchor anchor = TextAnchor::UpperLeft) {
        auto* o = MakeWidget("label", MakeCanvas(), {400, 200});
        auto* label = o->AddComponent<Text>();
        label->SetFontSize(fontSize);
        label->SetAlignment(anchor);
        label->SetText(text);
        return label;
    }
};

// Corner k (0 top left, 1 top right, 2 bottom right, 3 bottom left) of quad q.
glm::vec3 Corner(const std::vector<UIVertex>& s, size_t q, int k) {
    return s[StreamIndexOfQuadVertex(q * 4 + static_cast<size_t>(k))].position;
}

// Records what it sees and moves every quad's corner 0 ten units to the right.
class ShiftFirstCorner : public Component, public MeshModifier {
public:
    void ModifyMesh(std::vector<UIVertex>& stream) override {
        seen.push_back(stream.size());
        for (size_t i = 0; i < stream.size(); i += 6) stream[i].position.x += 10;
    }
    std::vector<size_t> seen;
};

TEST_F(TextTest, SixVerticesPerUtf16UnitWithQuadCornersAt0124) {
    struct Case {
        const char* text;
        size_t units;
    };
    const Case cases[] = {
        {"", 0}, {"AB", 2}, {"a b\nc", 5}, {"\n\n", 2}, {"中文题目", 4}, {"\xF0\x9F\x98\x80x", 3},  // U+1F600 is two units
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TestSupport::FreshProcess();
        Text* label = MakeLabel(c.text);
        const auto& s = label->vertices();
        ASSERT_EQ(s.size(), 6 * c.units);
        ASSERT_EQ(label->text16().size(), c.units);
        for (size_t q = 0; q < c.units; ++q) {
            // Two triangles 0-1-2 and 2-3-0 over one axis-aligned quad.
            EXPECT_EQ(s[q * 6 + 3].position, s[q * 6 + 2].position);
            EXPECT_EQ(s[q * 6 + 5].position, s[q * 6 + 0].position);
            const glm::vec3 tl = Corner(s, q, 0), tr = Corner(s, q, 1), br = Corner(s, q, 2), bl = Corner(s, q, 3);
            EXPECT_EQ(tl.y, tr.y);
            EXPECT_EQ(bl.y, br.y);
            EXPECT_EQ(tl.x, bl.x);
            EXPECT_EQ(tr.x, br.x);
            EXPECT_GE(tr.x, tl.x);
            EXPECT_GT(tl.y, bl.y);
        }
    }
}

TEST_F(TextTest, FixedMetricWithoutAFont) {
    // 0.5 em for ASCII, 1 em otherwise; spaces, line breaks and the second unit of a pair are blank.
    Text* label = MakeLabel("Ab \xE4\xB8\xAD\xF0\x9F\x98\x80!\nxy", 20);
    const auto& s = label->vertices();
    ASSERT_EQ(s.size(), 6u * 10);
    const float left = -200, top = 100;
    const float x0[] = {0, 10, 20, 30, 50, 70, 70, 80, 0, 10};
    const bool blank[] = {false, false, true, false, false, true, false, true, false, false};
    for (size_t q = 0; q < 10; ++q) {
        SCOPED_TRACE(q);
        EXPECT_FLOAT_EQ(Corner(s, q, 0).x, left + x0[q]);
        const float width = Corner(s, q, 1).x - Corner(s, q, 0).x;
        if (blank[q]) EXPECT_EQ(width, 0.0f);
        else EXPECT_FLOAT_EQ(width, q == 3 || q == 4 ? 20.0f : 10.0f);
    }
    // Upper alignment: the first line's cell starts at the top (ascent 0.8 em above the baseline), the
    // second line one em (20 units) lower.
    EXPECT_FLOAT_EQ(Corner(s, 0, 0).y, top);
    EXPECT_FLOAT_EQ(Corner(s, 0, 3).y, top - 20);
    EXPECT_FLOAT_EQ(Corner(s, 8, 0).y, top - 20);
    EXPECT_FLOAT_EQ(label->preferredWidth(), 80);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 40);
}

TEST_F(TextTest, AlignmentPlacesEachLineInTheRectangle) {
    // Lines of 4 and 2 ASCII characters at 20 units: 40 and 20 wide; two lines: 40 high.
    struct Case {
        TextAnchor anchor;
        float firstLineX, secondLineX, top;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, -200, -200, 100},   {TextAnchor::UpperCenter, -20, -10, 100},
        {TextAnchor::UpperRight, 160, 180, 100},    {TextAnchor::MiddleLeft, -200, -200, 20},
        {TextAnchor::MiddleCenter, -20, -10, 20},   {TextAnchor::LowerRight, 160, 180, -60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TestSupport::FreshProcess();
        const auto& s = MakeLabel("abcd\nef", 20, c.anchor)->vertices();
        EXPECT_FLOAT_EQ(Corner(s, 0, 0).x, c.firstLineX);
        EXPECT_FLOAT_EQ(Corner(s, 5, 0).x, c.secondLineX);
        EXPECT_FLOAT_EQ(Corner(s, 0, 0).y, c.top);
    }
}

TEST_F(TextTest, ModifiersSeeEveryRebuildAndTheirChangesStay) {
    auto* o = MakeWidget("label", MakeCanvas(), {400, 200});
    auto* label = o->AddComponent<Text>();
    auto* modifier = o->AddComponent<ShiftFirstCorner>();
    label->SetText("ab");
    ASSERT_EQ(modifier->seen, (std::vector<size_t>{12}));

    // Corner 0 moved, and vertex 5 (which repeats it) with it; corner 3 did not.
    const auto& s = label->vertices();
    EXPECT_FLOAT_EQ(s[0].position.x, -190);
    EXPECT_EQ(s[5].position, s[0].position);
    EXPECT_FLOAT_EQ(s[4].position.x, -200);
    EXPECT_EQ(modifier->seen.size(), 1u);  // reading does not rebuild again

    label->SetText("abc\n");
    label->SetText("abc\n");  // unchanged: no rebuild
    label->SetAlignment(TextAnchor::MiddleRight);
    EXPECT_EQ(modifier->seen, (std::vector<size_t>{12, 24, 24}));

    // The rectangle's size is part of the layout.
    o->GetComponent<RectTransform>()->sizeDelta = {600, 200};
    label->vertices();
    EXPECT_EQ(modifier->seen.size(), 4u);
}

TEST_F(TextTest, InactiveLabelRebuildsOnceAwakeWithItsModifiers) {
    auto* canvas = MakeCanvas();
    auto* o = MakeWidget("label", canvas, {400, 200});
    o->SetActive(false);
    auto* label = o->AddComponent<Text>();
    auto* modifier = o->AddComponent<ShiftFirstCorner>();
    label->SetText("one");
    label->SetText("two!");
    EXPECT_TRUE(modifier->seen.empty());

    o->SetActive(true);
    Tick();
    EXPECT_EQ(modifier->seen, (std::vector<size_t>{24}));
}

TEST_F(TextTest, FailingModifierIsLoggedAndTheLabelGoesOn) {
    struct Throws : Component, MeshModifier {
        void ModifyMesh(std::vector<UIVertex>&) override { throw std::runtime_error("bad mesh"); }
    };
    auto* o = MakeWidget("label", MakeCanvas(), {400, 200});
    auto* label = o->AddComponent<Text>();
    o->AddComponent<Throws>();
    label->SetText("ab");
    EXPECT_EQ(label->vertices().size(), 12u);
    const auto lines = Log::TakeCaptured();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().text.find("bad mesh"), std::string::npos);
}

TEST_F(TextTest, RealFontMetricsWhenTheNotoFontIsPresent) {
    if (!std::filesystem::exists(Font::kNotoSansCjkPath)) GTEST_SKIP() << "no Noto Sans CJK on this machine";
    ASSERT_TRUE(Font::LoadDefault());
    const Font* font = Font::Default();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->HasGlyph(U'题'));
    EXPECT_NEAR(font->Advance(U'题'), 1.0f, 1e-3f);  // CJK ideographs are one em wide
    EXPECT_LT(font->Advance(U'i'), font->Advance(U'W'));

    Text* label = MakeLabel("iW题 x", 40);
    const auto& s = label->vertices();
    ASSERT_EQ(s.size(), 6u * 5);
    // Pens advance by the font's own advances (proportional, unlike the fixed metric).
    const auto penOf = [&](size_t q, char32_t cp) { return Corner(s, q, 0).x - font->GlyphBox(cp).x * 40; };
    EXPECT_NEAR(penOf(1, U'W') - penOf(0, U'i'), (font->Advance(U'i') + font->Kerning(U'i', U'W')) * 40, 1e-2f);
    EXPECT_NEAR(penOf(2, U'题') - penOf(1, U'W'), (font->Advance(U'W') + font->Kerning(U'W', U'题')) * 40, 1e-2f);
    // Glyph boxes are ink boxes: narrower than the advance for "i", zero-wide for the space.
    EXPECT_LT(Corner(s, 0, 1).x - Corner(s, 0, 0).x, font->Advance(U'i') * 40);
    EXPECT_EQ(Corner(s, 3, 1).x, Corner(s, 3, 0).x);

    const GlyphBitmap bitmap = font->Rasterize(U'题', 32);
    EXPECT_GT(bitmap.width, 10);
    EXPECT_EQ(bitmap.coverage.size(), static_cast<size_t>(bitmap.width * bitmap.height));
}

// A table whose offset lies past the end of the file: stb_truetype would read the metrics there, gigabytes
// away, as soon as a glyph is measured.
TEST_F(TextTest, AFontWhoseTablesLieOutsideTheFileIsRefused) {
    std::ifstream in(Font::kNotoSansCjkPath, std::ios::binary);
    if (!in) GTEST_SKIP() << "Noto Sans CJK is not installed";
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto u32 = [&bytes](size_t at) {
        return static_cast<size_t>(bytes[at]) << 24 | static_cast<size_t>(bytes[at + 1]) << 16 |
               static_cast<size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    const size_t face = u32(12 + 4 * Font::kSimplifiedChineseFace);
    const size_t tables = static_cast<size_t>(bytes[face + 4]) << 8 | bytes[face + 5];
    bool damaged = false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = face + 12 + 16 * i;
        if (std::string(bytes.begin() + static_cast<long>(record), bytes.begin() + static_cast<long>(record) + 4) != "hmtx") continue;
        for (int b = 0; b < 4; ++b) bytes[record + 8 + b] = 0xF0;  // the table's offset: 4 GB on
        damaged = true;
    }
    ASSERT_TRUE(damaged);
    auto font = Font::FromMemory(std::move(bytes), Font::kSimplifiedChineseFace, "damaged");
    if (font) font->Advance(U'A');  // where a font that was taken in would read the damaged table
    EXPECT_EQ(font, nullptr);
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("outside the file"), std::string::npos) << lines[0].text;
}

// A small CFF font (found by the loader fuzz target) whose dicts claim far more bytes than its CFF table
// holds: stb_truetype takes the table to run on for 512 MB and walked such a dict byte by byte (over a
// second for a 3 KB file, minutes under the sanitizers). It is refused with one line, before stb sees it.
TEST_F(TextTest, AFontWhoseCffDictRunsPastItsTableIsRefused) {
    std::ifstream in(std::string(QUIZRUN_SOURCE_ASSETS) + "/../tests/fuzz/corpus/resource_loader/font_cff_long_dict", std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.erase(bytes.begin());  // the fuzz target's choice of loader
    EXPECT_EQ(Font::FromMemory(std::move(bytes), 0, "damaged"), nullptr);
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("CFF"), std::string::npos) << lines[0].text;
}

// A small CFF font (found by the loader fuzz target) whose character map of groups counts 218 million
// groups in a 2 KB file: stb_truetype's binary search over them read gigabytes away from the font, an
// unmapped page. It is refused with one line, before stb sees it.
TEST_F(TextTest, AFontWhoseCharacterMapRunsPastTheFileIsRefused) {
    std::ifstream in(std::string(QUIZRUN_SOURCE_ASSETS) + "/../tests/fuzz/corpus/resource_loader/font_cmap_groups_past_file", std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.erase(bytes.begin());  // the fuzz target's choice of loader
    auto font = Font::FromMemory(std::move(bytes), 0, "damaged");
    if (font) font->HasGlyph(U'A');  // where a font that was taken in would search its map
    EXPECT_EQ(font, nullptr);
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("character map"), std::string::npos) << lines[0].text;
}

TEST_F(TextTest, UnreadableFontsAreRefusedWithAnErrorLine) {
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(Font::FromMemory({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!', '!'}, 0, "junk"), nullptr);
    EXPECT_FALSE(Font::LoadDefault("/nonexistent/font.ttf"));
    EXPECT_EQ(Font::LoadDefault("/tmp"), false);  // a folder, whose stream claims an endless size
    EXPECT_EQ(Font::Default(), nullptr);
    EXPECT_EQ(Log::TakeCaptured().size(), 4u);
}

}  // namespace

// Wrapping at the rectangle's width (400 units; the fixed metric at size 20 gives ASCII 10 units and
// Chinese 20): where each line breaks, what it holds, and that the stream keeps six vertices a unit.
TEST_F(TextTest, LinesWrapAtTheRectanglesWidth) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string word20(19, 'w');  // 190 units: two words and their space fill 390
    const Case cases[] = {
        {"fits", "a short line", {"a short line"}},
        {"Latin at spaces, the space hanging", word20 + " " + word20 + " x", {word20 + " " + word20, "x"}},
        {"a word longer than the line breaks inside", std::string(50, 'w'), {std::string(40, 'w'), std::string(10, 'w')}},
        {"line feeds kept", "ab\n" + word20 + " " + word20 + " cd", {"ab", word20 + " " + word20, "cd"}},
        {"Chinese between any two characters", "一二三四五六七八九十一二三四五六七八九十甲乙", {"一二三四五六七八九十一二三四五六七八九十", "甲乙"}},
        {"never before a closing mark", "一二三四五六七八九十一二三四五六七八九十。乙", {"一二三四五六七八九十一二三四五六七八九", "十。乙"}},
        {"nor after an opening one", "一二三四五六七八九十一二三四五六七八九“十", {"一二三四五六七八九十一二三四五六七八九", "“十"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetForTests();
        Text* label = MakeLabel(c.text);
        EXPECT_EQ(label->lines(), c.lines);
        EXPECT_EQ(label->vertices().size(), 6 * label->text16().size());
        EXPECT_LE(label->preferredWidth(), 400.0f);
        EXPECT_FLOAT_EQ(label->preferredHeight(), 20.0f * static_cast<float>(c.lines.size()));
    }
}

TEST_F(TextTest, WrappedLinesAreAlignedEachByItsOwnWidth) {
    const std::string word35(35, 'w');  // 350 units, then a 50-unit word on the next line
    Text* label = MakeLabel(word35 + " wwwww", 20, TextAnchor::UpperCenter);
    ASSERT_EQ(label->lines().size(), 2u);
    const auto& s = label->vertices();
    EXPECT_FLOAT_EQ(Corner(s, 0, 0).x, -175.0f);  // the first line centred
    EXPECT_FLOAT_EQ(Corner(s, 36, 0).x, -25.0f);  // the second by its own 50 units
    EXPECT_FLOAT_EQ(Corner(s, 36, 0).y, Corner(s, 0, 0).y - 20.0f);
    label->SetAlignment(TextAnchor::UpperRight);
    EXPECT_FLOAT_EQ(Corner(label->vertices(), 34, 1).x, 200.0f);  // the hung space takes no width
    EXPECT_FLOAT_EQ(Corner(label->vertices(), 40, 1).x, 200.0f);
}

TEST_F(TextTest, ALabelWhoseModifierKeepsToLineFeedsDoesNotWrap) {
    class KeepsLines : public Component, public MeshModifier {
    public:
        void ModifyMesh(std::vector<UIVertex>&) override {}
        bool KeepsLineFeedLines() const override { return true; }
    };
    auto* o = MakeWidget("label", MakeCanvas(), {100, 100});
    o->AddComponent<KeepsLines>();
    auto* label = o->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetText("one two three four\nfive");
    EXPECT_EQ(label->lines(), (std::vector<std::string>{"one two three four", "five"}));
    EXPECT_FLOAT_EQ(label->preferredWidth(), 180.0f);
}

TEST_F(TextTest, TheGamesFontOrOneLineAndTheFixedMetric) {
    EXPECT_FALSE(Font::UseInstalled("/nonexistent/NotoSansCJK-Regular.ttc"));
    EXPECT_EQ(Font::Default(), nullptr);
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("/nonexistent/NotoSansCJK-Regular.ttc"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("fixed metric"), std::string::npos) << lines[0].text;

    if (!std::filesystem::exists(Font::kNotoSansCjkPath)) GTEST_SKIP() << "no Noto Sans CJK on this machine";
    ASSERT_TRUE(Font::UseInstalled());
    ASSERT_NE(Font::Default(), nullptr);
    EXPECT_TRUE(Log::TakeCaptured().empty());
    // Wrapping measures with the font's own advances.
    Text* label = MakeLabel("Swipe through the door that answers the question at the top of the screen", 40);
    EXPECT_GT(label->lines().size(), 1u);
    EXPECT_LE(label->preferredWidth(), 400.0f);
}
