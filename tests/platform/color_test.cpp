#include "platform/color.h"

#include <gtest/gtest.h>

using Platform::Color;

TEST(Color, HSVToRGB) {
    struct Case {
        float h, s, v;
        Color expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, {1.0f, 0.0f, 0.0f}},
        {1.0f / 6.0f, 1.0f, 1.0f, {1.0f, 1.0f, 0.0f}},
        {1.0f / 3.0f, 1.0f, 1.0f, {0.0f, 1.0f, 0.0f}},
        {0.5f, 1.0f, 1.0f, {0.0f, 1.0f, 1.0f}},
        {2.0f / 3.0f, 1.0f, 1.0f, {0.0f, 0.0f, 1.0f}},
        {5.0f / 6.0f, 1.0f, 1.0f, {1.0f, 0.0f, 1.0f}},
        {1.0f, 1.0f, 1.0f, {1.0f, 0.0f, 0.0f}},   // the hue wraps around
        {0.25f, 0.0f, 0.5f, {0.5f, 0.5f, 0.5f}},  // no saturation: grey
        {0.5f, 0.5f, 1.0f, {0.5f, 1.0f, 1.0f}},
        {0.0f, 1.0f, 2.0f, {2.0f, 0.0f, 0.0f}},   // bright emission
    };
    for (const auto& c : cases) {
        const Color got = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.h << " " << c.s << " " << c.v;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.h << " " << c.s << " " << c.v;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.h << " " << c.s << " " << c.v;
        EXPECT_EQ(got.a, 1.0f);
    }
}
