#pragma once

#include "game/Tutorial/Steps/TutorialGameScreenKind.h"
#include "game/Tutorial/TutorialSkipCondition.h"

namespace game {

class GameScreenController;

// True when the active screen is of exactly this kind.
class TutorialSkipIfGameScreenActive final : public TutorialSkipCondition {
public:
    TutorialGameScreenKind _gameScreen;

    void Inject(engine::di::Injector& injector) override;
    bool CanSkipStep() override;

private:
    GameScreenController* _gameScreenController = nullptr;
};

} // namespace game
