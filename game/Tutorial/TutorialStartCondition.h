/*
 * Gives tutorials a common start test, which derived classes implement, and an event they can
 * raise through RaiseTutorialStartable.
 */
#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class TutorialStepsCollection;

// Decides whether its tutorial may start.
class TutorialStartCondition : public engine::scene::Component {
public:
    engine::scene::Handle<TutorialStepsCollection> _tutorialStepsCollection;

    // TutorialController asks this before it checks whether the tutorial is finished, so it is
    // called for finished ones too.
    virtual bool IsTutorialStartable() = 0;

    engine::Event<engine::EmptyArgs, TutorialStartCondition>& TutorialStartableEvent() {
        return _tutorialStartableEvent;
    }

protected:
    void RaiseTutorialStartable() { _tutorialStartableEvent.Raise(this); }

private:
    engine::Event<engine::EmptyArgs, TutorialStartCondition> _tutorialStartableEvent;
};

} // namespace game
