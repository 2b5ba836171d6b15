#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Tutorial/TutorialController.h"

#include <memory>
#include <string>

namespace engine {
class TweenManager;
}
namespace engine::ui {
class Image;
}

namespace game {

// A pulsing glow on a button while one step of one tutorial is current. A cycle: alpha 0 and the start
// size, alpha up over the fade-in while the scale grows linearly to the end size over the scale time,
// hold until the hold time from the cycle's start, then alpha down over the fade-out alongside the
// post-animation pause.
class TutorialCircularGlowButtonOnStep final : public engine::scene::Component {
public:
    std::string _tutorialId;
    std::string _tutorialStepId;
    engine::scene::Handle<engine::ui::Image> _glowImage;
    float _scaleTotalDuration = 2.0f;
    float _fadeInDuration = 0.1f;
    float _holdColorDuration = 1.0f;
    float _fadeOutDuration = 0.5f;
    float _startSize = 1.0f;
    float _endSize = 1.0f;
    float _postAnimationDelay = 0.5f;
    float _maxGlowAlpha = 1.0f;

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsGlowing() const { return _isGlowing; }

private:
    void Apply(TutorialStepBase* currentStep);
    void ShowGlow();
    void HideGlow();
    void StopTweens();

    TutorialController* _tutorialController = nullptr;
    engine::TweenManager* _tweens = nullptr;
    bool _isGlowing = false;
    std::unique_ptr<engine::CancellationTokenSource> _cancellationTokenSource;
    TutorialController::ControllerEvent<TutorialStepUpdatedArgs>::ScopedConnection _stepUpdated;
};

} // namespace game
