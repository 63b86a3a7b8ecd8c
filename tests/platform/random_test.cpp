#include "platform/random.h"

#include <gtest/gtest.h>

#include <vector>

using Platform::Random;

TEST(Random, RangeExcludesUpperBoundAndEmptyRangeGivesLower) {
    Random::Seed(7);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
    }
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, WidestRangeSpreadsOverBothSigns) {
    // The span of the whole int range does not fit an int: a draw must still cover both halves and
    // never reach the excluded upper bound.
    Random::Seed(7);
    constexpr int kMin = -2147483647 - 1, kMax = 2147483647;
    bool low = false, high = false;
    for (int i = 0; i < 200; ++i) {
        const int v = Random::Range(kMin, kMax);
        ASSERT_LT(v, kMax);
        low = low || v < kMin / 2;
        high = high || v > kMax / 2;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

TEST(Random, SameSeedGivesSameSequence) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 100));
        return v;
    };
    Random::Seed(42);
    auto a = draw();
    Random::Seed(42);
    EXPECT_EQ(a, draw());
    // The mapping is ours, so the figures are fixed across standard libraries.
    Random::Seed(0);
    // The remainder is 44.
    EXPECT_EQ(Random::Range(0, 1000), static_cast<int>(2357136044u % 1000));
}
