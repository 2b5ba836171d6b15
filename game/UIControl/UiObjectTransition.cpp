/*
 * Runs a fade and scale as a coroutine that advances once per frame. Start replaces whatever is
 * running, and the cancellation source doubles as the running flag: it exists from Start until the
 * coroutine finishes or Cancel takes it away.
 */
#include "game/UIControl/UiObjectTransition.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UIControl/UiTransitionConstants.h"

#include <algorithm>

namespace game {

UiObjectTransition::~UiObjectTransition() {
    // The coroutine uses this object's members, so it must end before they are destroyed.
    Cancel();
}

void UiObjectTransition::Cancel() {
    // Moving the source out clears the running flag first, while the local keeps the source alive
    // until its Cancel call returns.
    if (auto source = std::move(_source)) {
        source->Cancel(); // the running transition ends inside this call
    }
}

void UiObjectTransition::Start(engine::scene::GameObject& object, engine::ui::CanvasGroup& group, bool show) {
    Cancel();
    _source = std::make_unique<engine::CancellationTokenSource>();
    Run(object, group, show, _source->Token()).Forget();
}

engine::Task<void> UiObjectTransition::Run(engine::scene::GameObject& object, engine::ui::CanvasGroup& group,
                                           bool show, engine::CancellationToken token) {
    engine::TimeSource& time = object.GetScene().GetLoop().Time();
    if (show) {
        try {
            co_await engine::Delay(UiTransitionConstants::FadeInShowDelay, token);
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
    }
    const float fromScale = show ? UiTransitionConstants::FadeInStartScale : 1.0f;
    const float toScale = show ? 1.0f : UiTransitionConstants::FadeInStartScale;
    const float fromAlpha = show ? 0.0f : 1.0f;
    const float toAlpha = show ? 1.0f : 0.0f;
    const float duration = UiTransitionConstants::FadeInDuration;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += time.DeltaTime();
        // Clamping makes the last step land exactly on the target. With a duration of 0.5 and
        // frames of 0.2, t is 0.4, 0.8 and then 1 instead of 1.2.
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        const float scale = fromScale + (toScale - fromScale) * t;
        object.GetTransform().SetLocalScale(glm::vec3(scale));
        group.SetAlpha(fromAlpha + (toAlpha - fromAlpha) * t);
        try {
            co_await engine::NextFrame(token);
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
    }
    // Cleared before SetActive, so that code reacting to the activation sees no running transition
    // and a new one it starts keeps its source.
    _source.reset();
    object.SetActive(show);
}

} // namespace game
