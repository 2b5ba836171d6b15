/*
 * Pins the level curve to a fixed table and checks both directions of the conversion: from a level
 * to the points at which it begins, and from a total back to its level. The table holds running
 * totals, so a level's term is the difference between its entry and the one before.
 */
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationshipLevelsPointsDefinitions.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace {

using game::NpcPlayerRelationshipLevelsPointsDefinitions;

// The XP total at which each level 0..100 begins: the single-precision curve.
constexpr std::array<int, 101> Needed = {
    0,          5,          11,        18,        27,        37,        49,        64,         82,
    103,        129,        160,       197,       242,       295,       359,       436,        528,
    639,        772,        932,       1124,      1354,      1630,      1961,      2358,       2835,
    3407,       4094,       4918,      5907,      7094,      8518,      10227,     12278,      14739,
    17692,      21236,      25489,     30592,     36716,     44065,     52884,     63466,      76165,
    91404,      109690,     131634,    157966,    189565,    227484,    272986,    327589,     393112,
    471740,     566094,     679318,    815187,    978230,    1173882,   1408664,   1690402,    2028488,
    2434191,    2921035,    3505247,   4206302,   5047568,   6057087,   7268510,   8722218,    10466668,
    12560008,   15072016,   18086426,  21703717,  26044467,  31253367,  37504047,  45004863,   54005843,
    64807019,   77768431,   93322127,  111986563, 134383885, 161260675, 193512823, 232215403,  278658499,
    334390219,  401268283,  481521963, 577826379, 693391691, 832070075, 998484139, 1198181019, 1437817275,
    1725380827, 2070457051,
};

TEST(NpcPlayerRelationshipLevelsPointsDefinitionsTest, EveryLevelBeginsWhereTheSinglePrecisionCurveSays) {
    const NpcPlayerRelationshipLevelsPointsDefinitions curve;
    for (int level = 0; level <= 100; ++level) {
        EXPECT_EQ(curve.GetNeededRelationshipPointsForLevel(level), Needed[level]) << "level " << level;
    }
    // Term 50 runs one ahead of the real-number series; at 83 the single-precision rounding adds one.
    EXPECT_EQ(NpcPlayerRelationshipLevelsPointsDefinitions::GetLevelTerm(50), 37919);
    // The term is the step between neighbouring table entries: 93322127 - 77768431 = 15553696.
    EXPECT_EQ(NpcPlayerRelationshipLevelsPointsDefinitions::GetLevelTerm(83), 15553696);
    EXPECT_EQ(NpcPlayerRelationshipLevelsPointsDefinitions::GetLevelTerm(100), 345076224);
    // This term lies beyond the table. Added to the total of level 100 it would give 2484548571,
    // above the 2147483647 that a 32-bit int can hold.
    EXPECT_EQ(NpcPlayerRelationshipLevelsPointsDefinitions::GetLevelTerm(101), 414091520);
}

TEST(NpcPlayerRelationshipLevelsPointsDefinitionsTest, TheLevelOfATotalIsTheLastLevelItHasReached) {
    const NpcPlayerRelationshipLevelsPointsDefinitions curve;
    // Pairs of points and expected level, many of them on either side of a threshold: 227484
    // begins level 50 and 227483 still counts as 49. A negative total gives level 0, and INT_MAX
    // stays at 100.
    const std::pair<int, int> cases[] = {
        {0, 0},  {4, 0},       {5, 1},       {10, 1},          {11, 2},           {17, 2},        {18, 3},
        {26, 3}, {227484, 50}, {227483, 49}, {2070457050, 99}, {2070457051, 100}, {INT_MAX, 100}, {-1, 0},
    };
    for (const auto& [points, level] : cases) {
        EXPECT_EQ(curve.GetLevelForPoints(points), level) << points << " XP";
    }
    // Going from level to threshold and back must return the same level, which would fail if
    // thresholds were exclusive.
    for (int level = 0; level <= 100; ++level) {
        EXPECT_EQ(curve.GetLevelForPoints(Needed[level]), level);
    }
}

} // namespace
