/*
 * Feeds Image fill amounts inside, at and beyond the range 0 to 1 and expects the nearest bound
 * back, with NaN read as 0.
 */
#include "platform/image.h"

#include <cmath>

#include <gtest/gtest.h>

using Platform::Image;

TEST(Image, FillAmountIsClampedToZeroToOne) {
    const struct {
        float in, out;
    } cases[] = {{0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {NAN, 0.0f}, {INFINITY, 1.0f}};
    Image image;
    EXPECT_EQ(image.fillAmount(), 1.0f);  // a new image is full
    for (const auto& c : cases) {
        image.SetFillAmount(c.in);
        EXPECT_EQ(image.fillAmount(), c.out) << c.in;
    }
}
