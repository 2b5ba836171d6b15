#pragma once

#include <cstdint>
#include <limits>

namespace game {

// a + b computed in 64 bits and held within the range of int.
inline int SaturatingAdd(int a, std::int64_t b) {
    constexpr std::int64_t low = std::numeric_limits<int>::min();
    constexpr std::int64_t high = std::numeric_limits<int>::max();
    // b beyond this range saturates the sum whatever a is; clamping it first keeps the sum in 64 bits.
    if (b > 2 * high) {
        b = 2 * high;
    } else if (b < 2 * low) {
        b = 2 * low;
    }
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(sum < low ? low : (sum > high ? high : sum));
}

// a - b computed in 64 bits and held within the range of int.
inline int SaturatingSubtract(int a, std::int64_t b) {
    if (b == std::numeric_limits<std::int64_t>::min()) {
        return SaturatingAdd(SaturatingAdd(a, std::numeric_limits<std::int64_t>::max()), 1);
    }
    return SaturatingAdd(a, -b);
}

// a * b computed in 64 bits and held within the range of int.
inline int SaturatingMultiply(int a, int b) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    constexpr std::int64_t low = std::numeric_limits<int>::min();
    constexpr std::int64_t high = std::numeric_limits<int>::max();
    return static_cast<int>(product < low ? low : (product > high ? high : product));
}

// |value|, with the magnitude of the smallest int held at the largest.
inline int SaturatingMagnitude(int value) {
    const std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    return static_cast<int>(magnitude > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                        : magnitude);
}

} // namespace game
