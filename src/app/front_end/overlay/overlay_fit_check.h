#pragma once
// What `quizrun lint` checks of the advertisement overlay for a phone, as it does for the scenes' own
// widgets: on a phone 360 x 640 CSS pixels (1080 x 1920 device pixels at a ratio of 3) every part a
// player can press must catch a press over at least 44 x 44 CSS pixels, and every label must be at
// least 12 CSS pixels per em. It lays the overlay out for a rewarded video, an interstitial past half its
// length (its skip button shows) and a banner, in English and in Simplified Chinese, with the string
// tables and the font as they are set.
#include <vector>

#include "tools/checked_content.h"

namespace App {

class OverlayFitCheck {
public:
    // The phone's screen in device pixels, and the least sizes there.
    static constexpr int kWidth = 1080, kHeight = 1920;
    static constexpr float kCssPixel = 3.0f;
    static constexpr float kLeastHitSide = 44.0f * kCssPixel;
    static constexpr float kLeastTextSize = 12.0f * kCssPixel;

    // Adds a problem for each part or label too small, named "advertisement overlay: <case> (<language>):
    // <part>". Loads each language's table in turn; the player's language is put back afterwards.
    static void Inspect(std::vector<Tools::ContentProblem>& problems);
};

}  // namespace App
