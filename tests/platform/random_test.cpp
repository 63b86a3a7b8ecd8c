/*
 * Pins the integer range to half-open bounds, the lower bound for an empty or reversed range, and
 * one fixed sequence per seed.
 */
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
    // The span of 4294967295 does not fit an int, so subtracting the bounds as ints would
    // overflow.
    EXPECT_GE(Random::Range(-2147483647 - 1, 2147483647), -2147483647 - 1);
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
