#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class TweenManager;
}

namespace game {

// The rewards button's badge: shown while a reward waits, pulsing in scale.
class MainMenuRewardsIndicator : public engine::scene::Component {
public:
    static constexpr float PulseScale = 0.7f;
    static constexpr float PulseSeconds = 1.0f;

    // Authored: the badge image's object.
    void SetIndicator(engine::scene::GameObject* indicator) { _indicator = indicator; }
    engine::scene::GameObject* GetIndicator() const { return _indicator.Get(); }

    // Shows the badge and starts its pulse afresh, or hides it.
    void Setup(bool isRewardAvailable);
    const engine::Tween& GetButtonTween() const { return _buttonTween; }

    void Inject(engine::di::Injector& injector) override;
    // Puts the badge back to its scale and pauses the pulse.
    void OnDisable() override;

private:
    engine::scene::Handle<engine::scene::GameObject> _indicator;
    engine::TweenManager* _tweens = nullptr;
    engine::Tween _buttonTween;
};

} // namespace game
