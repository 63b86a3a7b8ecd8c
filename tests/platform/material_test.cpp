#include "platform/material.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "support/game_reset.h"

using Platform::Color;
using Platform::Log;
using Platform::Material;

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::FreshProcess(); }
};

TEST_F(MaterialTest, ColorsByPropertyName) {
    Material m;
    m.SetColor("_EmissionColor", Color(0.5f, 0.25f, 0.0f, 1.0f));
    m.SetColor("_Color", Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(m.emissionColor, Color(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_EQ(m.color, Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(m.GetColor("_EmissionColor"), m.emissionColor);
    EXPECT_EQ(m.GetColor("_Color"), m.color);

    // Another property is kept by itself and touches neither.
    m.SetColor("_RimColor", Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(m.GetColor("_RimColor"), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(m.color, Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(m.GetColor("_Never"), Color());
}

TEST_F(MaterialTest, ParsesAssetText) {
    const auto m = Material::Parse(R"({"color":[0.2,0.4,0.6,0.5],"texture":"Texture/wall","emission":[1,0,0]})", "M");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->color, Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(m->texture, "Texture/wall");
    EXPECT_EQ(m->emissionColor, Color(1.0f, 0.0f, 0.0f, 1.0f));  // alpha 1 when left out

    const auto plain = Material::Parse(R"({"color":[1,0,0,1]})", "M");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->texture, "");
    EXPECT_EQ(plain->emissionColor, Color::Black());
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(MaterialTest, MalformedMembersKeepDefaultsWithAnErrorLine) {
    const auto m = Material::Parse(R"({"color":[1,0],"texture":7,"emission":["red",0,0,1]})", "Material/home/9");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->color, Color::White());
    EXPECT_EQ(m->texture, "");
    EXPECT_EQ(m->emissionColor, Color::Black());
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.level, Platform::LogLevel::Error);
        EXPECT_NE(line.text.find("Material/home/9"), std::string::npos) << line.text;
    }
}

TEST_F(MaterialTest, TextThatIsNoObjectIsNoMaterial) {
    for (const char* text : {"", "[1,2,3]", "{\"color\":"}) {
        EXPECT_FALSE(Material::Parse(text, "Material/home/1")) << text;
        const auto lines = Log::TakeCaptured();
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].text.find("Material/home/1"), std::string::npos);
    }
}

TEST_F(MaterialTest, NamedLooksTilingAndACardColour) {
    const auto m = Material::Parse(R"({"color": [1, 0.9, 0.8], "texture": "Texture/Room/wallpaper", "tiling": 2.5,
        "looks": {"floor": {"color": [0.5, 0.4, 0.3], "texture": "Texture/Room/planks", "tiling": 3}},
        "cardColor": [0.1, 0.2, 0.3]})", "M");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->tiling, 2.5f);
    EXPECT_TRUE(m->HasColor("_CardColor"));
    EXPECT_EQ(m->GetColor("_CardColor"), Color(0.1f, 0.2f, 0.3f, 1.0f));
    const Platform::MaterialLook floor = m->Look("floor");
    EXPECT_EQ(floor.color, Color(0.5f, 0.4f, 0.3f, 1.0f));
    EXPECT_EQ(floor.texture, "Texture/Room/planks");
    EXPECT_EQ(floor.tiling, 3.0f);
    // No look of that name, or none asked for: the material's own colour, texture and tiling.
    for (const char* name : {"", "ceiling"}) {
        const Platform::MaterialLook base = m->Look(name);
        EXPECT_EQ(base.color, m->color) << name;
        EXPECT_EQ(base.texture, "Texture/Room/wallpaper") << name;
        EXPECT_EQ(base.tiling, 2.5f) << name;
    }
    EXPECT_FALSE(Material::Parse(R"({"color": [1, 1, 1]})", "M")->HasColor("_CardColor"));
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(MaterialTest, MalformedLooksAndTilingAreNamedAndLeftOut) {
    const struct {
        const char* text;
        const char* member;  // named by the error line
    } cases[] = {
        {R"({"color": [1, 1, 1], "tiling": -1})", "\"tiling\""},
        {R"({"color": [1, 1, 1], "tiling": "wide"})", "\"tiling\""},
        {R"({"color": [1, 1, 1], "cardColor": [1]})", "\"cardColor\""},
        {R"({"color": [1, 1, 1], "looks": [1, 2]})", "\"looks\""},
        {R"({"color": [1, 1, 1], "looks": {"floor": 3}})", "\"floor\""},
        {R"({"color": [1, 1, 1], "looks": {"floor": {"texture": 4}}})", "\"looks.floor.texture\""},
    };
    for (const auto& c : cases) {
        const auto m = Material::Parse(c.text, "Material/home/5");
        ASSERT_TRUE(m) << c.text;
        EXPECT_EQ(m->tiling, 0.0f) << c.text;
        EXPECT_FALSE(m->HasColor("_CardColor")) << c.text;
        EXPECT_EQ(m->Look("floor").texture, "") << c.text;
        const auto lines = Log::TakeCaptured();
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_NE(lines[0].text.find(c.member), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find("Material/home/5"), std::string::npos) << lines[0].text;
    }
}
