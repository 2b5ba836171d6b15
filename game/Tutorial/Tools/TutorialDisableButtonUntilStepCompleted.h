#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Tutorial/TutorialController.h"

#include <string>
#include <vector>

namespace engine::ui {
class Button;
}

namespace game {

// Buttons that stay disabled until a step lies behind the current one (an empty step id: until the
// tutorial is finished). They keep their authored state until the first step update.
class TutorialDisableButtonUntilStepCompleted final : public engine::scene::Component {
public:
    std::string _tutorialId;
    std::string _stepId;
    std::vector<engine::scene::Handle<engine::ui::Button>> _buttons;

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;

private:
    TutorialController* _tutorialController = nullptr;
    TutorialController::ControllerEvent<TutorialStepUpdatedArgs>::ScopedConnection _stepUpdated;
};

} // namespace game
