/*
 * Plays a one-shot pop-up and destroys its own object at the end. OnInjected turns the authored
 * position into a start and an end point and makes the group transparent; Intialize writes the
 * number and launches Animate. The offsets must be set before OnInjected, which reads them once,
 * and Intialize must follow it, because Animate moves towards the end point computed there.
 */
#include "game/UI/Caring/CaringRewardAnimation.h"

#include "engine/async/Delay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <string>

namespace game {

void CaringRewardAnimation::OnInjected() {
    if (auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>()) {
        // The end point is taken before the rect moves, so both offsets count from the authored
        // position: with the defaults, y 100 gives an end of 140 and a start of 60.
        _endPosition = rect->GetAnchoredPosition() + _endOffset;
        rect->SetAnchoredPosition(rect->GetAnchoredPosition() + _startOffset);
    }
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0.0f);
    }
}

void CaringRewardAnimation::Intialize(int amount) {
    if (engine::ui::Label* text = _amountText.Get()) {
        text->SetText(std::to_string(amount));
    }
    Animate().Forget();
}

engine::Task<void> CaringRewardAnimation::Animate() {
    const engine::CancellationToken destroyed = GetDestroyCancellationToken();
    auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>();
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    if (!rect || !group) {
        co_return;
    }
    // Not awaited: it shares _duration with the fade, whose wait covers both.
    engine::ui::TweenAnchoredPosition(*rect, _endPosition, _duration).SetEase(engine::Ease::OutCubic);
    engine::Tween fadeIn = engine::ui::TweenAlpha(*group, 1.0f, _duration);
    fadeIn.SetEase(engine::Ease::Linear);
    engine::Task<void> shown = fadeIn.WaitForCompletion(destroyed);
    co_await shown;
    engine::Task<void> hold = engine::Delay(HoldSeconds, destroyed);
    co_await hold;
    // Looked up again through the handle, as the group may have gone during the waits.
    if (engine::ui::CanvasGroup* fading = _canvasGroup.Get()) {
        engine::Tween fadeOut = engine::ui::TweenAlpha(*fading, 0.0f, FadeOutSeconds);
        fadeOut.SetEase(engine::Ease::Linear);
        engine::Task<void> faded = fadeOut.WaitForCompletion(destroyed);
        co_await faded;
    }
    GetScene().Destroy(GetGameObject()); // spent
}

} // namespace game
