#pragma once

namespace game {

// What one completed care task earns.
struct CaringRewardPayload {
    int CoinAmount = 0;
    int ExperiencePointsAmount = 0;
    int MultiplierAmount = 1;
};

} // namespace game
