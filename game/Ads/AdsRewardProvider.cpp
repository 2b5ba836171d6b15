/*
 * Turns each completed ad into a backend call and its reply into local currency and an event.
 * OnInjected connects the show listener to ClaimRewardAsync, which runs detached. Since the
 * provider can be destroyed while a call is pending, the destructor cancels a token that the
 * coroutine checks after resuming.
 */
#include "game/Ads/AdsRewardProvider.h"

#include "engine/async/Exceptions.h"
#include "engine/log/Log.h"

#include <optional>

namespace game {

AdsRewardProvider::AdsRewardProvider(AdRewardEndpoint& adRewardEndpoint,
                                     CurrencyDataProvider& currencyDataProvider,
                                     AdsShowListener& adsShowListener)
    : _adRewardEndpoint(adRewardEndpoint), _currencyDataProvider(currencyDataProvider),
      _adsShowListener(adsShowListener) {}

AdsRewardProvider::~AdsRewardProvider() {
    _lifetime.Cancel();
}

void AdsRewardProvider::OnInjected() {
    _showCompleted = _adsShowListener.RewardedAdShowCompletedEvent().Subscribe(
        this, [this](AdsShowListener*, const engine::EmptyArgs&) { ClaimRewardAsync().Forget(); });
}

engine::Task<void> AdsRewardProvider::ClaimRewardAsync() {
    // Copied into the coroutine before it suspends, because afterwards the provider, and _lifetime
    // with it, may be gone.
    const engine::CancellationToken lifetime = _lifetime.Token();
    std::optional<EndpointResult<AdResponseData>> answer;
    try {
        answer = co_await _adRewardEndpoint.TryGetReward();
    } catch (const engine::OperationCanceledException&) {
        // Cancellation is not a failed claim, so it passes on without a warning or event; this
        // handler must stay ahead of the catch-all.
        throw;
    } catch (...) {
        if (lifetime.IsCancellationRequested()) {
            co_return;
        }
        engine::Log::Warning("The ad reward could not be claimed: {0}",
                             engine::DescribeException(std::current_exception()));
        _rewardClaimFailedEvent.Raise(this);
        co_return;
    }
    // Must come before any member is used.
    if (lifetime.IsCancellationRequested()) {
        co_return;
    }
    const EndpointResult<AdResponseData>& result = *answer;
    // A successful answer without a body also counts as a failure.
    if (!result.IsSuccessful || !result.Result) {
        _rewardClaimFailedEvent.Raise(this);
        co_return;
    }
    const AdResponseData& reply = *result.Result;
    if (reply.RewardType == "Coins") {
        _currencyDataProvider.TryAddCurrencyLocal(CurrencyType::Coins, reply.Amount);
    } else if (reply.RewardType == "Diamonds") {
        _currencyDataProvider.TryAddCurrencyLocal(CurrencyType::Diamonds, reply.Amount);
    }
    // Raised after the currency is added, so handlers run with the reward already applied.
    _onAdResponseDataFetched.Raise(this, reply);
}

} // namespace game
