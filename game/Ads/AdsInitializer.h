#pragma once

#include "game/Ads/AdsSettings.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "sdk/ads/IRewardedAdService.h"

namespace game {

// Launch task that starts the ad service (when supported and not started yet) and returns at once; the
// outcome is only logged.
class AdsInitializer final : public IInitializeOnLaunch, public sdk::IAdInitializationListener {
public:
    AdsInitializer(sdk::IRewardedAdService& adService, AdsSettings& adsSettings);

    engine::Task<void> Initialize() override;

    void OnInitializationComplete() override;
    void OnInitializationFailed(sdk::AdErrorKind error, const std::string& message) override;

private:
    sdk::IRewardedAdService& _adService;
    AdsSettings& _adsSettings;
};

} // namespace game
