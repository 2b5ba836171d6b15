#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Gradient.h"
#include "game/Caring/CaringProvider.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

namespace game {

// The companion's happiness: a two-key colour gradient whose soft edge (0.2 wide) sits at the level's
// place, low to mid colour below 50 and mid to high colour from 50 on. Reports of the caring provider
// animate it over _smoothingDuration seconds of scaled time; enabling paints the current level at once.
class AiNpcChatHappinessView : public engine::scene::Component {
public:
    static constexpr float DefaultSmoothingDuration = 0.5f;
    static constexpr float EdgeHalfWidth = 0.1f;

    // Editor values.
    void SetColors(glm::vec3 low, glm::vec3 mid, glm::vec3 high);
    void SetGradient(engine::ui::GradientEffect* gradient) { _gradient = gradient; }
    void SetSmoothingDuration(float seconds) { _smoothingDuration = seconds; }

    // The level last painted; none before the first paint.
    std::optional<int> LastKnownHappinessLevel() const { return _lastKnownHappinessLevel; }

    // Paints the level (clamped to 0..100) unless it is the one last painted.
    void SetHappinessLevel(int level);
    // Animates from the level last painted to `level`; a newer request cancels it.
    void AnimateToHappinessLevel(int level);

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void CancelAnimation();
    engine::Task<void> AnimateAsync(int start, int target, engine::CancellationToken token);

    glm::vec3 _lowColor{0.9f, 0.3f, 0.3f};
    glm::vec3 _midColor{0.95f, 0.8f, 0.3f};
    glm::vec3 _highColor{0.35f, 0.8f, 0.4f};
    engine::scene::Handle<engine::ui::GradientEffect> _gradient;
    float _smoothingDuration = DefaultSmoothingDuration;
    CaringProvider* _caringProvider = nullptr;
    // No value until the first paint, so that the first paint always draws (even a level of 0).
    std::optional<int> _lastKnownHappinessLevel;
    std::unique_ptr<engine::CancellationTokenSource> _cancellationTokenSource;
    CaringProvider::CaringEvent<int>::ScopedConnection _happinessRefreshed;
};

} // namespace game
