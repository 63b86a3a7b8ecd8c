#pragma once
// Seedable integers. The generator (mt19937) and its mapping to a range are our own, not the standard
// library's distributions, so one seed plays the same game natively and on the web.
#include <cstdint>

namespace Platform {

class Random {
public:
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty (max <= min).
    static int Range(int minInclusive, int maxExclusive);
    static void Seed(uint32_t seed);
    // Back to seed 0, the headless default (tests).
    static void ResetForTests();
};

}  // namespace Platform
