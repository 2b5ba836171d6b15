#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Slider.h"

#include <memory>

namespace game {

// A progress bar that eases to its value at a fixed speed (slider units per second). A wrapping bar set
// below its value (or forced) first fills up, stays full for WrapHoldSeconds, restarts from empty and
// then eases to the value: a level-up.
//
// A newer request (SetPercentage, SetPercentageSmoothAsync) supersedes every older one: the older ease
// stops where it is, and an older wrap does not go on to empty the bar or ease afterwards.
class PercentageViewSmoothEffect : public engine::scene::Component {
public:
    static constexpr float WrapHoldSeconds = 0.2f;

    // Editor values. Without a slider set, the slider on the same object is taken when the component
    // wakes (first injection or enabling).
    void SetSlider(engine::ui::Slider* slider) { _slider = slider; }
    void SetWrapValue(bool wrapValue) { _wrapValue = wrapValue; }
    void SetSliderProgressionSpeed(float speed) { _sliderProgressionSpeed = speed; }

    // Eases to the value (not awaited); wraps first as described above.
    void SetPercentage(float normalizedValue, bool forceWrap);
    // The ease itself: over |target - current| / speed seconds, one step per frame. A later ease
    // cancels it; it then ends at once, leaving the bar where it is.
    engine::Task<void> SetPercentageSmoothAsync(float normalizedValue);
    // Jumps to the value; a running ease is not cancelled.
    void SetPercentageNonSmooth(float normalizedValue);
    // Writes the slider only.
    void UpdateSlider(float value);

    float GetCurrentValue() const { return _currentValue; }

    void OnInjected() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Awake();
    void SupersedeRequests();
    engine::Task<void> SetPercentageAsync(float normalizedValue, bool forceWrap,
                                          engine::CancellationToken request);
    engine::Task<void> EaseAsync(float target);

    engine::scene::Handle<engine::ui::Slider> _slider;
    bool _wrapValue = false;
    float _sliderProgressionSpeed = 1.0f;
    float _currentValue = 0;
    bool _awake = false;
    // The running ease, and the latest request (cancelled by a newer one).
    std::unique_ptr<engine::CancellationTokenSource> _cancellationTokenSource;
    std::unique_ptr<engine::CancellationTokenSource> _requestSource;
};

} // namespace game
