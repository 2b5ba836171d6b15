/*
 * Draws uniform numbers through distributions built for each call, so the thread's generator is
 * the only state carried between draws.
 */
#include "engine/random/Random.h"

#include <random>

namespace engine {

namespace {

std::mt19937& Generator() {
    thread_local std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

float Random::Range(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    const float value = std::uniform_real_distribution<float>(min, max)(Generator());
    return value < max ? value : max;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends, hence the minus one: Range(0, 3) draws 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

void Random::SetSeed(std::uint32_t seed) {
    Generator().seed(seed);
}

} // namespace engine
