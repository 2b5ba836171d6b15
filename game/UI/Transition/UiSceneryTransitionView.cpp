/*
 * Drives one image's alpha up to 1 and back to 0 with a coroutine that advances once per frame by
 * the scene loop's delta time. Injection fetches the provider, and OnInjected then registers the
 * view there so services can find it. The view's destroy token goes into each wait and ends the
 * run.
 */
#include "game/UI/Transition/UiSceneryTransitionView.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "game/UI/Transition/UiSceneryTransitionViewProvider.h"

#include <algorithm>

namespace game {

void UiSceneryTransitionView::Inject(engine::di::Injector& injector) {
    _provider = injector.Resolve<UiSceneryTransitionViewProvider>();
}

void UiSceneryTransitionView::OnInjected() {
    _provider->RegisterUiSceneryTransitionView(*this);
}

void UiSceneryTransitionView::PlayTransitionAnimation() {
    PlayTransitionAnimationAsync().Forget();
}

void UiSceneryTransitionView::ApplyAlpha(float alpha) {
    if (engine::ui::Graphic* image = _backgroundImage.Get()) {
        image->SetAlpha(alpha);
    }
}

engine::Task<void> UiSceneryTransitionView::PlayTransitionAnimationAsync() {
    engine::CancellationToken destroyed = GetDestroyCancellationToken();
    engine::TimeSource& time = GetScene().GetLoop().Time();
    const float fade = _transitionFadeDuration;
    try {
        float elapsed = 0;
        // With a fade of 0.5 s and frames of 0.2 s, elapsed goes 0.2, 0.4, 0.6 and alpha 0.4, 0.8,
        // 1: the clamp absorbs the overshoot. A fade of zero skips the loop, so the division never
        // sees it.
        while (elapsed < fade) {
            elapsed += time.DeltaTime();
            ApplyAlpha(std::clamp(elapsed / fade, 0.0f, 1.0f));
            co_await engine::NextFrame(destroyed);
        }
        co_await engine::Delay(_transitionPostFadeHoldDuration, destroyed);
        elapsed = 0;
        while (elapsed < fade) {
            elapsed += time.DeltaTime();
            ApplyAlpha(1.0f - std::clamp(elapsed / fade, 0.0f, 1.0f));
            co_await engine::NextFrame(destroyed);
        }
    } catch (const engine::OperationCanceledException&) {
        // The view is gone.
    }
}

} // namespace game
