/*
 * Simulates an ad service with timed callbacks. Each request starts one or two detached After
 * coroutines and returns at once, and the listener hears back when the wait ends. All the waits
 * share the token of _lifetime, which is how the destructor stops them together.
 */
#include "sdk/ads/DesktopRewardedAdService.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"

#include <utility>

namespace sdk {

DesktopRewardedAdService::~DesktopRewardedAdService() {
    // Without this, a pending initialisation could write _initialized through a dangling this.
    _lifetime.Cancel();
}

void DesktopRewardedAdService::Initialize(const std::string& /*gameId*/, bool /*testMode*/,
                                          IAdInitializationListener& listener) {
    After(
        0,
        [this, &listener] {
            // Set before the callback, so a listener that checks IsInitialized from inside it gets
            // true.
            _initialized = true;
            listener.OnInitializationComplete();
        },
        _lifetime.Token())
        .Forget();
}

void DesktopRewardedAdService::Load(const std::string& adUnitId, IAdLoadListener& listener) {
    After(
        0, [adUnitId, &listener] { listener.OnAdLoaded(adUnitId); }, _lifetime.Token())
        .Forget();
}

void DesktopRewardedAdService::Show(const std::string& adUnitId, IAdShowListener& listener) {
    After(
        0, [adUnitId, &listener] { listener.OnShowStart(adUnitId); }, _lifetime.Token())
        .Forget();
    // Both waits start at the Show call, so completion comes 2.0 seconds after the call, not after
    // OnShowStart.
    After(
        ShowSeconds,
        [adUnitId, &listener] { listener.OnShowComplete(adUnitId, AdShowCompletionState::Completed); },
        _lifetime.Token())
        .Forget();
}

// The parameters are taken by value because the coroutine outlives the call that started it.
engine::Task<void> DesktopRewardedAdService::After(double seconds, std::function<void()> callback,
                                                   engine::CancellationToken lifetime) {
    try {
        engine::Task<void> wait =
            seconds > 0 ? engine::Delay(seconds, lifetime) : engine::NextFrame(lifetime);
        co_await wait;
    } catch (const engine::OperationCanceledException&) {
        co_return;
    }
    // Outside the try block, so an OperationCanceledException thrown by the callback itself is not
    // swallowed as a cancelled wait.
    callback();
}

} // namespace sdk
