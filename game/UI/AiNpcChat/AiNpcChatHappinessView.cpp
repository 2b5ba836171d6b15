/*
 * Paints an integer level as a two-key gradient and moves it over time when the caring provider
 * reports a change. A report replaces the running animation; AnimateAsync then steps once a frame
 * and paints through SetHappinessLevel, as enabling does. Both rely on _lastKnownHappinessLevel,
 * which skips repeated paints and gives the next animation its start.
 */
#include "game/UI/AiNpcChat/AiNpcChatHappinessView.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "game/Caring/NpcHappinessData.h"

#include <algorithm>
#include <utility>

namespace game {

void AiNpcChatHappinessView::SetColors(glm::vec3 low, glm::vec3 mid, glm::vec3 high) {
    _lowColor = low;
    _midColor = mid;
    _highColor = high;
}

void AiNpcChatHappinessView::Inject(engine::di::Injector& injector) {
    _caringProvider = injector.Resolve<CaringProvider>();
}

void AiNpcChatHappinessView::OnInjected() {
    _happinessRefreshed = _caringProvider->OnRefreshHappinessLevel().Subscribe(
        this, [this](CaringProvider*, const int& level) { AnimateToHappinessLevel(level); });
}

void AiNpcChatHappinessView::OnEnable() {
    // A running animation would otherwise paint over the level set here on its next step.
    CancelAnimation();
    if (!_caringProvider) {
        return; // not injected yet
    }
    if (const NpcHappinessData* happiness = _caringProvider->CurrentNpcHappinessData()) {
        SetHappinessLevel(happiness->HappinessLevel);
    }
}

void AiNpcChatHappinessView::OnDestroy() {
    CancelAnimation();
    _happinessRefreshed = {};
}

void AiNpcChatHappinessView::SetHappinessLevel(int level) {
    level = std::clamp(level, 0, 100);
    if (_lastKnownHappinessLevel == level) {
        return;
    }
    _lastKnownHappinessLevel = level;
    const bool low = level < 50;
    // Each half of the scale sweeps the whole gradient. Level 25 gives t = 0.5, so the mid colour
    // holds up to 0.4 and the low colour starts at 0.6; level 75 has the same places with high and
    // mid.
    const float t = static_cast<float>(low ? level : level - 50) / 50.0f;
    const glm::vec3 first = low ? _lowColor : _midColor;
    const glm::vec3 second = low ? _midColor : _highColor;
    if (engine::ui::GradientEffect* gradient = _gradient.Get()) {
        gradient->SetGradient(engine::ui::Gradient({{second, std::clamp(t - EdgeHalfWidth, 0.0f, 1.0f)},
                                                    {first, std::clamp(t + EdgeHalfWidth, 0.0f, 1.0f)}},
                                                   {{1.0f, 0.0f}, {1.0f, 1.0f}}));
    }
}

void AiNpcChatHappinessView::AnimateToHappinessLevel(int level) {
    CancelAnimation();
    _cancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
    AnimateAsync(_lastKnownHappinessLevel.value_or(0), level, _cancellationTokenSource->Token()).Forget();
}

void AiNpcChatHappinessView::CancelAnimation() {
    // The member is emptied before Cancel runs, so code woken by the cancelling finds no source
    // there.
    if (auto running = std::move(_cancellationTokenSource)) {
        running->Cancel();
    }
}

engine::Task<void> AiNpcChatHappinessView::AnimateAsync(int start, int target,
                                                        engine::CancellationToken token) {
    const engine::TimeSource& time = GetScene().GetLoop().Time();
    float elapsed = 0;
    while (true) {
        elapsed += time.DeltaTime();
        const float progress =
            _smoothingDuration > 0 ? std::clamp(elapsed / _smoothingDuration, 0.0f, 1.0f) : 1.0f;
        // The cast drops the fraction, but the last step has progress 1 and lands on the target.
        // Halfway from 40 to 80 this paints 60.
        SetHappinessLevel(
            static_cast<int>(static_cast<float>(start) + static_cast<float>(target - start) * progress));
        if (elapsed >= _smoothingDuration) {
            co_return;
        }
        try {
            co_await engine::NextFrame(token);
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
    }
}

} // namespace game
