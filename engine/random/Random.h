#pragma once

#include <cstdint>

namespace engine {

// Uniform random numbers for game code, from one generator per thread (seeded from the system at first
// use). Tests that need a fixed sequence seed it.
class Random {
public:
    // A number drawn uniformly from [min, max]; min when max is not above it.
    static float Range(float min, float max);
    // An integer drawn uniformly from [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Restarts this thread's generator from `seed`.
    static void SetSeed(std::uint32_t seed);
};

} // namespace engine
