/*
 * Switches the badge object on or off and runs an endless scale pulse on it while a reward waits.
 * The tween is kept as a member so that a later Setup or OnDisable can rewind it.
 */
#include "game/Rewards/MainMenuRewardsIndicator.h"

#include "engine/di/Container.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"

namespace game {

void MainMenuRewardsIndicator::Inject(engine::di::Injector& injector) {
    _tweens = injector.TryResolve<engine::TweenManager>();
}

void MainMenuRewardsIndicator::Setup(bool isRewardAvailable) {
    engine::scene::GameObject* indicator = _indicator.Get();
    if (!indicator) {
        return;
    }
    indicator->SetActive(isRewardAvailable);
    if (!isRewardAvailable) {
        return;
    }
    // With neither an injected nor a current manager the badge still shows, just without a pulse.
    engine::TweenManager* tweens = _tweens ? _tweens : engine::TweenManager::TryCurrent();
    if (!tweens) {
        return;
    }
    // Back to the authored scale first, so a restarted pulse starts where the first one did.
    _buttonTween.Rewind();
    // Without this the old endless pulse would go on driving the same scale beside the new one.
    _buttonTween.Kill();
    _buttonTween = engine::ui::TweenScale(indicator->GetTransform(), PulseScale, PulseSeconds, *tweens)
                       .SetLoops(-1, engine::LoopType::Yoyo)
                       .SetAutoKill(false);
}

void MainMenuRewardsIndicator::OnDisable() {
    // Setup may never have started a pulse.
    if (_buttonTween.IsActive()) {
        _buttonTween.Rewind();
        _buttonTween.Pause();
    }
}

} // namespace game
