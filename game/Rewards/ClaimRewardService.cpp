/*
 * Turns reward lines into changes of the local currency balances, and relays that a level claim
 * was answered. The reward type is first mapped to a currency, then the amount's sign picks adding
 * or deducting.
 */
#include "game/Rewards/ClaimRewardService.h"

#include "game/Currency/CurrencyDataProvider.h"

#include <optional>

namespace game {

namespace {

std::optional<CurrencyType> CurrencyOf(RewardType type) {
    switch (type) {
    case RewardType::Coins:
        return CurrencyType::Coins;
    case RewardType::Diamonds:
        return CurrencyType::Diamonds;
    }
    // Reached by a value outside the two cases, which AddReward then ignores.
    return std::nullopt;
}

} // namespace

ClaimRewardService::ClaimRewardService(CurrencyDataProvider& currencyDataProvider)
    : _currencyDataProvider(currencyDataProvider) {}

void ClaimRewardService::AddReward(RewardType type, int amount) {
    const std::optional<CurrencyType> currency = CurrencyOf(type);
    if (!currency || amount == 0) {
        return;
    }
    if (amount > 0) {
        _currencyDataProvider.TryAddCurrencyLocal(*currency, amount);
    } else {
        _currencyDataProvider.TryDeductCurrencyLocal(*currency, amount, true);
    }
}

void ClaimRewardService::LevelRewardClaimed() {
    _levelRewardClaimedEvent.Raise(this);
}

} // namespace game
