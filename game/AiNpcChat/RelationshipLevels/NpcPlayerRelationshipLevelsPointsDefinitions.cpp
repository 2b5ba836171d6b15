/*
 * Computes the level thresholds once, in the constructor, as running sums of rounded terms, and
 * answers both lookups from that table. Each threshold lies above the one before, which the search
 * from points to level depends on.
 */
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationshipLevelsPointsDefinitions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace game {

namespace {

constexpr float Growth = 1.2f;
constexpr float FirstTerm = 5.0f;

// An exact half goes to the even neighbour; anything else is floor(value + 0.5), the sum itself rounded
// to single precision (so from 2^23 on an odd whole value moves up by one).
int RoundTerm(float value) {
    const float whole = std::floor(value);
    if (value - whole == 0.5f) {
        const auto lower = static_cast<long long>(whole);
        return static_cast<int>(lower % 2 == 0 ? lower : lower + 1);
    }
    const float shifted = value + 0.5f;
    return static_cast<int>(std::floor(shifted));
}

} // namespace

// _needed[0] stays 0; the terms 5, 6 and 7 (7.2 rounded) then give 5, 11 and 18. The last sum
// still fits an int, but adding the term of level 101 would overflow it.
NpcPlayerRelationshipLevelsPointsDefinitions::NpcPlayerRelationshipLevelsPointsDefinitions() {
    int total = 0;
    for (int level = 1; level <= MaxLevel; ++level) {
        total += GetLevelTerm(level);
        _needed[level] = total;
    }
}

int NpcPlayerRelationshipLevelsPointsDefinitions::GetLevelTerm(int level) {
    if (level < 1 || level > MaxLevel + 1) {
        throw std::out_of_range("Level terms exist for levels 1 to 101");
    }
    // The power is narrowed to float before the multiplication; keeping it in double could shift
    // the thresholds of high levels.
    const auto power = static_cast<float>(std::pow(static_cast<double>(Growth), level - 1));
    const float term = FirstTerm * power;
    return RoundTerm(term);
}

int NpcPlayerRelationshipLevelsPointsDefinitions::GetNeededRelationshipPointsForLevel(int level) const {
    return _needed[static_cast<std::size_t>(std::clamp(level, 0, MaxLevel))];
}

int NpcPlayerRelationshipLevelsPointsDefinitions::GetLevelForPoints(int points) const {
    if (points < 0) {
        return 0;
    }
    // With thresholds 5 and 11, 10 points give level 1 and 11 points level 2. Passing the loop
    // means the points reach the last threshold.
    for (int level = 0; level < MaxLevel; ++level) {
        if (_needed[level] <= points && points < _needed[level + 1]) {
            return level;
        }
    }
    return MaxLevel;
}

} // namespace game
