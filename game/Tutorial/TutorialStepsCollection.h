#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Tutorial/TutorialStartCondition.h"
#include "game/Tutorial/TutorialStepBase.h"

#include <string>
#include <vector>

namespace game {

// One tutorial: its id, its start condition and its steps in order (index 0 first).
class TutorialStepsCollection final : public engine::scene::Component {
public:
    std::string TutorialId;
    engine::scene::Handle<TutorialStartCondition> StartCondition;
    std::vector<engine::scene::Handle<TutorialStepBase>> Steps;

    int StepCount() const { return static_cast<int>(Steps.size()); }
    // The step at an index, or nullptr when it is out of range or gone.
    TutorialStepBase* StepAt(int index) const {
        return index >= 0 && index < StepCount() ? Steps[static_cast<std::size_t>(index)].Get() : nullptr;
    }
};

} // namespace game
