#pragma once

#include "game/Screens/GameScreenController.h"
#include "game/Tutorial/Steps/TutorialEventStepBase.h"
#include "game/Tutorial/Steps/TutorialGameScreenKind.h"

namespace game {

// Completes when a screen change makes a screen of exactly this kind active (the screen active at the
// start does not count).
class TutorialStepGameScreenOpened final
    : public TutorialEventStepBase<GameScreenController, GameScreenUpdatedArgs, GameScreen> {
public:
    TutorialGameScreenKind _typeReference;

protected:
    ListenedEventType& ListenedEvent(GameScreenController& service) override {
        return service.GameScreenUpdatedEvent();
    }
    bool Completes(const GameScreenUpdatedArgs& args) override {
        return _typeReference.Matches(args.NewGameScreen);
    }
};

} // namespace game
