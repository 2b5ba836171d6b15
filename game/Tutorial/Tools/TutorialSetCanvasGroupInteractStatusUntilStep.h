#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Tutorial/TutorialController.h"

#include <string>
#include <vector>

namespace engine::ui {
class CanvasGroup;
}

namespace game {

// Canvas groups dimmed and not interactable until a step is reached (the step counts while current; an
// empty step id: only once the tutorial is finished).
class TutorialSetCanvasGroupInteractStatusUntilStep final : public engine::scene::Component {
public:
    std::string _tutorialId;
    std::string _tutorialStepId;
    std::vector<engine::scene::Handle<engine::ui::CanvasGroup>> _canvasGroups;
    float _uninteractableAlpha = 0.7f;

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Apply();

    TutorialController* _tutorialController = nullptr;
    TutorialController::ControllerEvent<TutorialStepUpdatedArgs>::ScopedConnection _stepUpdated;
};

} // namespace game
