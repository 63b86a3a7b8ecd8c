#include "platform/random.h"

#include <random>
#include "platform/process_state.h"

namespace Platform {
namespace {

uint32_t currentSeed = 0;
std::mt19937& Generator() {
    static std::mt19937 generator(currentSeed);
    return generator;
}

}  // namespace

void Random::Seed(uint32_t seed) {
    currentSeed = seed;
    Generator().seed(seed);
}

void Random::ResetForTests() { Seed(0); }


int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely: draw below the largest multiple of the span.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"Random", Platform::ProcessState::Order::Platform, &Platform::Random::ResetForTests};
}  // namespace
