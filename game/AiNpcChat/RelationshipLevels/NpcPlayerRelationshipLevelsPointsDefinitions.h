#pragma once

#include <array>

namespace game {

// The friendship level curve: level L begins at the sum over i = 1..L of 5 x 1.2f^(i - 1), each term
// computed in single precision and rounded to an integer. Levels go from 0 to 100.
class NpcPlayerRelationshipLevelsPointsDefinitions {
public:
    static constexpr int MaxLevel = 100;

    NpcPlayerRelationshipLevelsPointsDefinitions();

    // The XP total at which the level begins; levels below 0 count as 0 and above MaxLevel as MaxLevel.
    int GetNeededRelationshipPointsForLevel(int level) const;
    // The level of an XP total: 0 to 100 (2,070,457,051 XP and more is level 100). A negative total is
    // level 0.
    int GetLevelForPoints(int points) const;
    // The points that level `level` adds to the curve (term(level)), for level 1 to MaxLevel + 1.
    static int GetLevelTerm(int level);

private:
    std::array<int, MaxLevel + 1> _needed{};
};

} // namespace game
