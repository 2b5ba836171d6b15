#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class TutorialStepBase;

// Tested when its step is about to start: when it can skip, the tutorial continues at SkipToStep.
class TutorialSkipCondition : public engine::scene::Component {
public:
    engine::scene::Handle<TutorialStepBase> SkipToStep;

    virtual bool CanSkipStep() = 0;
};

} // namespace game
