// What a widget clip does over its normalized time, by name: the heart pulses and fades, the lock grows
// and fades out, the diamonds pop in past full size and settle, the result springs up, the notice rises
// into place; every clip ends visible or gone as it should, and an unknown clip changes nothing.
#include "render/clip_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Render::ClipEffect;

// The effect sampled over the clip's time.
struct Track {
    float maxScale = 0.0f, minScale = 1e9f;
};
Track Sample(const char* clip) {
    Track t;
    for (int i = 0; i <= 100; ++i) {
        const ClipEffect e = ClipEffect::Of(clip, static_cast<float>(i) / 100.0f);
        t.maxScale = std::max(t.maxScale, e.scale);
        t.minScale = std::min(t.minScale, e.scale);
    }
    return t;
}

TEST(ClipEffect, EachClipMovesAsItsNameSays) {
    // The heart beats and is gone at its end.
    EXPECT_FLOAT_EQ(ClipEffect::Of("heart", 0.0f).scale, 1.0f);
    EXPECT_GT(Sample("heart").maxScale, 1.2f);
    EXPECT_FLOAT_EQ(ClipEffect::Of("heart", 0.5f).alpha, 1.0f);
    EXPECT_FLOAT_EQ(ClipEffect::Of("heart", 1.0f).alpha, 0.0f);

    // The opening lock grows while it fades out.
    float previousScale = 0.0f, previousAlpha = 2.0f;
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        const ClipEffect e = ClipEffect::Of("lock", t);
        EXPECT_GT(e.scale, previousScale) << t;
        EXPECT_LT(e.alpha, previousAlpha) << t;
        previousScale = e.scale;
        previousAlpha = e.alpha;
    }
    EXPECT_FLOAT_EQ(ClipEffect::Of("lock", 1.0f).alpha, 0.0f);

    // Both diamonds pop in from nothing past full size, hold, and are gone at the end.
    for (const char* diamond : {"blueDiamond", "yelloDiamond"}) {
        EXPECT_NEAR(ClipEffect::Of(diamond, 0.0f).scale, 0.0f, 1e-5f) << diamond;
        EXPECT_GT(Sample(diamond).maxScale, 1.05f) << diamond;
        EXPECT_FLOAT_EQ(ClipEffect::Of(diamond, 0.6f).scale, 1.0f) << diamond;
        EXPECT_FLOAT_EQ(ClipEffect::Of(diamond, 0.6f).alpha, 1.0f) << diamond;
        EXPECT_NEAR(ClipEffect::Of(diamond, 1.0f).alpha, 0.0f, 1e-5f) << diamond;
    }

    // The result and the notice come in and end where the scene put them, fully shown.
    EXPECT_LT(ClipEffect::Of("result", 0.0f).scale, 0.5f);
    EXPECT_LT(ClipEffect::Of("notice", 0.0f).rise, -0.3f);
    for (const char* entrance : {"result", "notice"}) {
        const ClipEffect end = ClipEffect::Of(entrance, 1.0f);
        EXPECT_NEAR(end.scale, 1.0f, 1e-5f) << entrance;
        EXPECT_NEAR(end.rise, 0.0f, 1e-5f) << entrance;
        EXPECT_FLOAT_EQ(end.alpha, 1.0f) << entrance;
    }
}

TEST(ClipEffect, AnUnknownClipOrATimeOutOfRangeChangesNothingStrange) {
    for (float t : {0.0f, 0.5f, 1.0f}) {
        const ClipEffect e = ClipEffect::Of("wave", t);
        EXPECT_EQ(e.scale, 1.0f);
        EXPECT_EQ(e.alpha, 1.0f);
        EXPECT_EQ(e.rise, 0.0f);
    }
    // Times past either end are the ends; not a number counts as the start.
    EXPECT_FLOAT_EQ(ClipEffect::Of("lock", 7.0f).alpha, ClipEffect::Of("lock", 1.0f).alpha);
    EXPECT_FLOAT_EQ(ClipEffect::Of("lock", -3.0f).scale, ClipEffect::Of("lock", 0.0f).scale);
    const ClipEffect nan = ClipEffect::Of("heart", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(nan.scale, 1.0f);
    EXPECT_FLOAT_EQ(nan.alpha, 1.0f);
}

}  // namespace
