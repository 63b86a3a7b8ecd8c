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
