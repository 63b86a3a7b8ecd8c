// The play area of a window or a page: the 9:16 letterbox and where a reported point falls in it.
#include "app/front_end/play_area.h"

#include <gtest/gtest.h>

#include "platform/screen.h"

using App::PlayArea;

namespace {

TEST(PlayArea, ALetterboxKeepsNineBySixteenCentred) {
    struct Case {
        int w, h;
        PlayArea expected;
    } cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}},
        {1170, 2532, {0, 226, 1170, 2080}},  // a tall phone: bars above and below
        {1280, 720, {437, 0, 405, 720}},     // a wide screen: bars left and right
        {0, 100, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const PlayArea a = PlayArea::Letterbox(c.w, c.h);
        EXPECT_EQ(a.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(a.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(a.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(a.height, c.expected.height) << c.w << "x" << c.h;
    }
}

TEST(PlayArea, APointIsMappedThroughTheScaleAndTheBarsAndKeptOutsideWhereItIs) {
    struct Case {
        const char* what;
        double x, y, unitsWide, unitsHigh;
        int pixelsWide, pixelsHigh;
        float ax, ay;
        bool inside;
    } cases[] = {
        {"a HiDPI window's centre", 270, 480, 540, 960, 1080, 1920, 540, 960, true},
        {"a phone's top-left play-area corner", 0, 75.5, 390, 844, 1170, 2532, 0, 2080, true},
        {"a phone's bottom bar", 195, 830, 390, 844, 1170, 2532, 585, -184, false},
        {"a phone's top bar", 195, 10, 390, 844, 1170, 2532, 585, 2276, false},
        {"a wide page's left bar", 100, 360, 1280, 720, 1280, 720, -337, 360, false},
    };
    for (const Case& c : cases) {
        const PlayArea::Point p = PlayArea::Map(c.x, c.y, c.unitsWide, c.unitsHigh, c.pixelsWide, c.pixelsHigh);
        EXPECT_NEAR(p.at.x, c.ax, 1.0f) << c.what;
        EXPECT_NEAR(p.at.y, c.ay, 1.0f) << c.what;
        EXPECT_EQ(p.inside, c.inside) << c.what;
    }
    EXPECT_FALSE(PlayArea::Map(1, 1, 0, 0, 0, 0).inside);
}

TEST(PlayArea, TheScreenIsThePlayAreaAtThePhonesDensity) {
    PlayArea{0, 226, 1170, 2080}.SetScreen();
    EXPECT_EQ(Platform::Screen::width, 1170);
    EXPECT_EQ(Platform::Screen::height, 2080);
    EXPECT_FLOAT_EQ(Platform::Screen::deviceScale, Platform::Screen::kPhoneScale * 1170.0f / 1080.0f);
    Platform::Screen::ResetForTests();
}

}  // namespace
