#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "sdk/ads/IRewardedAdService.h"

#include <functional>
#include <string>

namespace sdk {

// The ad service where the phone SDK is missing (the desktop build): every platform is supported, the
// initialisation completes and every ad unit loads in the next frame, and a shown ad starts in the next frame
// and is watched to the end after ShowSeconds of game time. Callbacks still due when the service is
// destroyed are dropped.
class DesktopRewardedAdService final : public IRewardedAdService {
public:
    static constexpr double ShowSeconds = 2.0;

    DesktopRewardedAdService() = default;
    ~DesktopRewardedAdService() override;
    DesktopRewardedAdService(const DesktopRewardedAdService&) = delete;
    DesktopRewardedAdService& operator=(const DesktopRewardedAdService&) = delete;

    void Initialize(const std::string& gameId, bool testMode, IAdInitializationListener& listener) override;
    bool IsInitialized() const override { return _initialized; }
    bool IsSupported() const override { return true; }
    void Load(const std::string& adUnitId, IAdLoadListener& listener) override;
    void Show(const std::string& adUnitId, IAdShowListener& listener) override;

private:
    // Calls `callback` after `seconds` of game time (0: in the next frame), unless cancelled first.
    static engine::Task<void> After(double seconds, std::function<void()> callback,
                                    engine::CancellationToken lifetime);

    bool _initialized = false;
    engine::CancellationTokenSource _lifetime;
};

} // namespace sdk
