/*
 * Pairs a list of conditions, each naming a tutorial, a step and a behaviour, with the component
 * that tests them against the tutorial controller and switches its target on or off.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Tutorial/TutorialController.h"

#include <string>
#include <vector>

namespace game {

enum class TutorialHideObjectBehaviour {
    // The default, which hides nothing, since Refresh acts only on HideUntilStepReached.
    Unknown = 0,
    HideUntilStepReached = 1,
};

struct TutorialHideObjectCondition {
    std::string TutorialId;
    std::string TutorialStepId;
    // The type is qualified because the member has the same name and hides the enum inside the
    // struct.
    game::TutorialHideObjectBehaviour TutorialHideObjectBehaviour = TutorialHideObjectBehaviour::Unknown;
};

// An object hidden while a named tutorial runs and has not yet passed a named step.
class TutorialHideGameObjectUntilStep final : public engine::scene::Component {
public:
    engine::scene::Handle<engine::scene::GameObject> _target;
    // Tested in order until one hides the target; an empty list leaves it shown.
    std::vector<TutorialHideObjectCondition> _hideObjectConditions;

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;

private:
    void Refresh();

    TutorialController* _tutorialController = nullptr;
    TutorialController::ControllerEvent<TutorialStepUpdatedArgs>::ScopedConnection _stepUpdated;
    TutorialController::ControllerEvent<engine::EmptyArgs>::ScopedConnection _initialized;
};

} // namespace game
