// The bars beside the play area: which colour of the scene each one carries.
#include "app/front_end/bar_colours.h"

#include <gtest/gtest.h>

#include "platform/resources.h"

using App::BarColours;
using Platform::Color;

namespace {

void ExpectColour(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 0.01f) << what;
    EXPECT_NEAR(got.g, want.g, 0.01f) << what;
    EXPECT_NEAR(got.b, want.b, 0.01f) << what;
}

// A 40 x 40 picture: its top row red, its bottom row blue, its left column green, the rest grey.
Platform::Texture Edged() {
    Platform::Texture t;
    t.width = t.height = 40;
    t.pixels.assign(40 * 40 * 4, 128);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            uint8_t* p = &t.pixels[(y * 40 + x) * 4];
            if (y == 0) p[0] = 255, p[1] = 0, p[2] = 0;
            else if (y == 39) p[0] = 0, p[1] = 0, p[2] = 255;
            else if (x == 0) p[0] = 0, p[1] = 255, p[2] = 0;
        }
    return t;
}

TEST(BarColours, EachBarTakesTheMeanOfThePicturesEdgeBesideIt) {
    const BarColours c = BarColours::Edges(Edged());
    ExpectColour(c.top, Color(1, 0, 0), "top");
    ExpectColour(c.bottom, Color(0, 0, 1), "bottom");
    // The left column: green, but its two ends are the top's red and the bottom's blue.
    ExpectColour(c.left, Color(1.0f / 40, 38.0f / 40, 1.0f / 40), "left");
    ExpectColour(c.right, Color((255.0f + 38 * 128) / 40 / 255, 38.0f * 128 / 40 / 255, (255.0f + 38 * 128) / 40 / 255), "right");
    Platform::Texture broken;
    broken.width = 10;  // no pixels
    ExpectColour(BarColours::Edges(broken).top, BarColours::kTheme, "a broken picture");
}

TEST(BarColours, ABackdropPictureElseTheCamerasBackgroundElseTheTheme) {
    Render::DrawList list;
    list.width = 100;
    list.height = 200;
    ExpectColour(BarColours::Of(list).top, BarColours::kTheme, "no backdrop, no camera");
    list.has3D = true;
    list.clearColor = Color(0.2f, 0.3f, 0.4f, 1.0f);
    ExpectColour(BarColours::Of(list).left, list.clearColor, "a camera");

    // A picture over the whole screen, tinted, is the backdrop; one that covers less is not.
    Render::UIItem small;
    small.kind = Render::UIItem::Kind::Picture;
    small.sprite = "Texture/background";
    small.vertices = {{{10, 10}, {0, 0}, Color(1, 1, 1)}, {{90, 190}, {1, 1}, Color(1, 1, 1)}};
    list.ui.push_back(small);
    ExpectColour(BarColours::Of(list).top, list.clearColor, "a picture that covers part of the screen");
    Render::UIItem backdrop = small;
    backdrop.vertices = {{{0, 0}, {0, 0}, Color(0.5f, 1, 1)}, {{100, 200}, {1, 1}, Color(0.5f, 1, 1)}};
    list.ui.push_back(backdrop);
    const auto picture = Platform::Resources::LoadTexture("Texture/background");
    ASSERT_TRUE(picture);
    const BarColours edges = BarColours::Edges(*picture);
    const BarColours got = BarColours::Of(list);
    ExpectColour(got.top, Color(edges.top.r * 0.5f, edges.top.g, edges.top.b), "the backdrop's top, tinted");
    ExpectColour(got.bottom, Color(edges.bottom.r * 0.5f, edges.bottom.g, edges.bottom.b), "the backdrop's bottom");
}

}  // namespace
