/*
 * Starts the ad service with the game id and test mode from the settings and passes itself as
 * listener, so it must stay alive until the service has reported back.
 */
#include "game/Ads/AdsInitializer.h"

#include "engine/log/Log.h"

namespace game {

AdsInitializer::AdsInitializer(sdk::IRewardedAdService& adService, AdsSettings& adsSettings)
    : _adService(adService), _adsSettings(adsSettings) {}

engine::Task<void> AdsInitializer::Initialize() {
    if (!_adService.IsInitialized() && _adService.IsSupported()) {
        _adService.Initialize(_adsSettings.GetGameId(), _adsSettings.TestMode(), *this);
    }
    // Nothing is awaited, so launch does not wait for the service's answer.
    co_return;
}

void AdsInitializer::OnInitializationComplete() {
    engine::Log::Info("Rewarded ads initialization complete.");
}

void AdsInitializer::OnInitializationFailed(sdk::AdErrorKind error, const std::string& message) {
    engine::Log::Info("Rewarded ads Initialization Failed: {0} - {1}", sdk::ToText(error), message);
}

} // namespace game
