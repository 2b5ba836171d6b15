#pragma once

#include "engine/events/Event.h"
#include "game/Rewards/Data/RewardType.h"

namespace game {

class CurrencyDataProvider;

// Moves the coins and diamonds of reward claims on the local balances, and tells listeners that a level
// reward claim got its answer.
class ClaimRewardService {
public:
    using ClaimedEvent = engine::Event<engine::EmptyArgs, ClaimRewardService>;

    explicit ClaimRewardService(CurrencyDataProvider& currencyDataProvider);

    // A positive amount is added to the currency's local balance, a negative one taken from it (even below
    // zero); 0 and other types change nothing.
    void AddReward(RewardType type, int amount);
    // Raises LevelRewardClaimedEvent.
    void LevelRewardClaimed();

    // After every level reward claim that got an answer from the backend, accepted or refused.
    ClaimedEvent& LevelRewardClaimedEvent() { return _levelRewardClaimedEvent; }

private:
    CurrencyDataProvider& _currencyDataProvider;
    ClaimedEvent _levelRewardClaimedEvent;
};

} // namespace game
