#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"

namespace game {

class UiSceneryTransitionViewProvider;

// The full-screen cover of a scenery change: its image fades in over the fade duration, stays opaque for
// the hold duration and fades out again over the fade duration; only the image's alpha changes. The
// scenery loader waits TransitionFadeAnimationDuration after starting it, so the swap happens under the
// opaque cover. Destroying the view ends a running animation silently; a second call while one runs
// starts a second, independent animation.
class UiSceneryTransitionView : public engine::scene::Component {
public:
    // Editor values (seconds).
    void SetTransitionFadeDuration(float seconds) { _transitionFadeDuration = seconds; }
    void SetTransitionPostFadeHoldDuration(float seconds) { _transitionPostFadeHoldDuration = seconds; }
    void SetBackgroundImage(engine::ui::Graphic* image) { _backgroundImage = image; }

    float TransitionFadeAnimationDuration() const { return _transitionFadeDuration; }
    float TransitionPostFadeHoldDuration() const { return _transitionPostFadeHoldDuration; }

    // Starts the cover animation (not awaited).
    void PlayTransitionAnimation();

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;

private:
    engine::Task<void> PlayTransitionAnimationAsync();
    void ApplyAlpha(float alpha);

    float _transitionFadeDuration = 0;
    float _transitionPostFadeHoldDuration = 0;
    engine::scene::Handle<engine::ui::Graphic> _backgroundImage;
    UiSceneryTransitionViewProvider* _provider = nullptr;
};

} // namespace game
