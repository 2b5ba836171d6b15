/*
 * Repeats a glow on an image while the controller's current tutorial and step match the configured
 * ids. Injection, enabling and step updates go through Apply, which picks ShowGlow or HideGlow,
 * while disabling and destroying call HideGlow directly. _isGlowing makes repeated calls harmless,
 * so a second update for the same step does not restart the cycle. The cycle itself is a coroutine
 * that ends through its cancellation token or when the image is gone.
 */
#include "game/Tutorial/Tools/TutorialCircularGlowButtonOnStep.h"

#include "engine/async/Delay.h"
#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/Tutorial/TutorialStepBase.h"

namespace game {

namespace {

struct GlowTimings {
    float ScaleTotal;
    float FadeIn;
    float Hold;
    float FadeOut;
    float StartSize;
    float EndSize;
    float PostDelay;
    float MaxAlpha;
};

engine::Task<void> RunGlow(engine::scene::Handle<engine::ui::Image> image, engine::TweenManager* tweens,
                           GlowTimings timings, engine::CancellationToken token) {
    while (!token.IsCancellationRequested() && image.IsAlive()) {
        image->SetAlpha(0.0f);
        image->GetTransform().SetLocalScale(glm::vec3(timings.StartSize));
        // Tweens of the previous cycle may still be running: by default the scale takes 2 seconds
        // but a cycle only 1.5, so without the kill an old and a new scale tween would drive the
        // same transform.
        tweens->Kill(static_cast<engine::ui::Graphic*>(image.Get()));
        tweens->Kill(&image->GetTransform());
        engine::ui::TweenAlpha(*image, timings.MaxAlpha, timings.FadeIn, *tweens);
        engine::ui::TweenScale(image->GetTransform(), timings.EndSize, timings.ScaleTotal, *tweens)
            .SetEase(engine::Ease::Linear);
        co_await engine::Delay(timings.Hold, token);
        // The image may have been destroyed during the hold, so the handle is checked again before
        // it is dereferenced.
        if (!image.IsAlive()) {
            break;
        }
        engine::ui::TweenAlpha(*image, 0.0f, timings.FadeOut, *tweens);
        co_await engine::Delay(timings.PostDelay, token);
    }
}

} // namespace

void TutorialCircularGlowButtonOnStep::Inject(engine::di::Injector& injector) {
    _tutorialController = injector.Resolve<TutorialController>();
    // Optional: with no manager registered, the current one is looked up at each use.
    _tweens = injector.TryResolve<engine::TweenManager>();
}

void TutorialCircularGlowButtonOnStep::OnInjected() {
    if (auto* image = _glowImage.Get()) {
        image->SetEnabled(false);
    }
    _stepUpdated = _tutorialController->TutorialStepUpdatedEvent().Subscribe(
        [this](TutorialController*, const TutorialStepUpdatedArgs& args) { Apply(args.CurrentStep); });
    // Covers a step that became current before the subscription above and so raises no update
    // here.
    Apply(_tutorialController->GetCurrentTutorialStep());
}

void TutorialCircularGlowButtonOnStep::OnEnable() {
    Apply(_tutorialController->GetCurrentTutorialStep());
}

void TutorialCircularGlowButtonOnStep::OnDisable() {
    HideGlow();
}

void TutorialCircularGlowButtonOnStep::OnDestroy() {
    HideGlow();
}

void TutorialCircularGlowButtonOnStep::Apply(TutorialStepBase* currentStep) {
    if (_tutorialController->CurrentTutorialId() == _tutorialId && currentStep &&
        currentStep->OptionalStepId == _tutorialStepId) {
        ShowGlow();
    } else {
        HideGlow();
    }
}

void TutorialCircularGlowButtonOnStep::ShowGlow() {
    engine::ui::Image* image = _glowImage.Get();
    // A matching step can arrive while the component is disabled; the glow is not started then,
    // and OnEnable applies the step again.
    if (_isGlowing || !image || !IsActiveAndEnabled()) {
        return;
    }
    image->SetEnabled(true);
    _isGlowing = true;
    _cancellationTokenSource = engine::CancellationTokenSource::CreateLinked({GetDestroyCancellationToken()});
    engine::TweenManager* tweens = _tweens ? _tweens : &engine::TweenManager::Current();
    RunGlow(_glowImage, tweens,
            GlowTimings{_scaleTotalDuration, _fadeInDuration, _holdColorDuration, _fadeOutDuration,
                        _startSize, _endSize, _postAnimationDelay, _maxGlowAlpha},
            _cancellationTokenSource->Token())
        .Forget();
}

void TutorialCircularGlowButtonOnStep::HideGlow() {
    // Lets OnDestroy follow OnDisable without repeating the cleanup.
    if (!_isGlowing) {
        return;
    }
    if (auto* image = _glowImage.Get()) {
        image->SetEnabled(false);
    }
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource.reset();
    }
    _isGlowing = false;
    // Cancelling stops the loop but not the tweens it has already started, so those are killed
    // separately.
    StopTweens();
}

void TutorialCircularGlowButtonOnStep::StopTweens() {
    engine::ui::Image* image = _glowImage.Get();
    if (!image) {
        return;
    }
    // Unlike ShowGlow, cleanup accepts that there is no current manager and then kills nothing.
    engine::TweenManager* tweens = _tweens ? _tweens : engine::TweenManager::TryCurrent();
    if (tweens) {
        tweens->Kill(static_cast<engine::ui::Graphic*>(image));
        tweens->Kill(&image->GetTransform());
    }
}

} // namespace game
