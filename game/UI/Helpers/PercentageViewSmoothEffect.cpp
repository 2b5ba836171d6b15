/*
 * Animates a slider towards a requested value, one step per frame. Two cancellation sources divide
 * the work: _requestSource covers a whole SetPercentage call with its wrap,
 * _cancellationTokenSource only the ease now running. A new request cancels the old request first
 * and the old ease second, when EaseAsync starts, so an older wrap that resumes finds its token
 * already cancelled. _currentValue follows each step and is where the next ease starts.
 */
#include "game/UI/Helpers/PercentageViewSmoothEffect.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

void CancelAndClear(std::unique_ptr<engine::CancellationTokenSource>& source) {
    // The member is emptied before Cancel runs, so code resumed by it cannot meet the old source
    // there.
    if (auto running = std::move(source)) {
        running->Cancel();
    }
}

} // namespace

void PercentageViewSmoothEffect::OnInjected() {
    Awake();
}

void PercentageViewSmoothEffect::OnEnable() {
    Awake();
}

void PercentageViewSmoothEffect::Awake() {
    if (_awake) {
        return;
    }
    _awake = true;
    if (!_slider) {
        _slider = GetGameObject().GetComponent<engine::ui::Slider>();
    }
}

void PercentageViewSmoothEffect::OnDestroy() {
    CancelAndClear(_requestSource);
    CancelAndClear(_cancellationTokenSource);
}

void PercentageViewSmoothEffect::SupersedeRequests() {
    CancelAndClear(_requestSource);
}

void PercentageViewSmoothEffect::SetPercentage(float normalizedValue, bool forceWrap) {
    SupersedeRequests();
    _requestSource = std::make_unique<engine::CancellationTokenSource>();
    SetPercentageAsync(normalizedValue, forceWrap, _requestSource->Token()).Forget();
}

engine::Task<void> PercentageViewSmoothEffect::SetPercentageAsync(float normalizedValue, bool forceWrap,
                                                                  engine::CancellationToken request) {
    if (_wrapValue && (forceWrap || normalizedValue < _currentValue)) {
        co_await EaseAsync(1.0f);
        // A cancelled ease returns normally instead of throwing, so only this token tells a filled
        // bar from a superseded wrap.
        if (request.IsCancellationRequested()) {
            co_return;
        }
        try {
            co_await engine::Delay(WrapHoldSeconds, request);
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
        _currentValue = 0;
        UpdateSlider(0);
    }
    EaseAsync(normalizedValue).Forget();
}

engine::Task<void> PercentageViewSmoothEffect::SetPercentageSmoothAsync(float normalizedValue) {
    SupersedeRequests();
    co_await EaseAsync(normalizedValue);
}

engine::Task<void> PercentageViewSmoothEffect::EaseAsync(float target) {
    const float start = _currentValue;
    // Going from 0.2 to 0.7 at speed 0.5 takes 1 second; a target equal to the current value gives
    // 0 and skips the loop.
    const float duration = std::abs(target - start) / _sliderProgressionSpeed;
    CancelAndClear(_cancellationTokenSource);
    _cancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
    engine::CancellationToken token = _cancellationTokenSource->Token();
    engine::TimeSource& time = GetScene().GetLoop().Time();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += time.DeltaTime();
        const float value = start + (target - start) * std::clamp(elapsed / duration, 0.0f, 1.0f);
        _currentValue = value;
        UpdateSlider(value);
        try {
            co_await engine::NextFrame(token);
        } catch (const engine::OperationCanceledException&) {
            // The member is left alone here: it may already hold the source of the newer ease.
            co_return;
        }
    }
    _cancellationTokenSource.reset();
}

void PercentageViewSmoothEffect::SetPercentageNonSmooth(float normalizedValue) {
    _currentValue = normalizedValue;
    UpdateSlider(normalizedValue);
}

void PercentageViewSmoothEffect::UpdateSlider(float value) {
    // Allows a call before the component has woken, since Awake looks for a missing slider.
    Awake();
    if (engine::ui::Slider* slider = _slider.Get()) {
        slider->SetValue(value);
    }
}

} // namespace game
