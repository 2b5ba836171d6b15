#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "game/Tutorial/Steps/TutorialGameScreenKind.h"
#include "game/Tutorial/TutorialStepBase.h"

#include <memory>

namespace game {

class GameScreenController;

// Shows a new screen of its kind and completes one frame later, once the screen change is over. A step
// finished before that frame does not complete.
class TutorialStepOpenGameScreen final : public TutorialStepBase {
public:
    TutorialGameScreenKind _gameScreen;

    void Inject(engine::di::Injector& injector) override;

protected:
    void TutorialStepStartedInternal() override;
    void TutorialStepFinishedInternal() override;

private:
    static engine::Task<void> CompleteNextFrame(engine::scene::Handle<TutorialStepOpenGameScreen> step,
                                                engine::CancellationToken token);

    GameScreenController* _gameScreenController = nullptr;
    std::unique_ptr<engine::CancellationTokenSource> _pendingCompletion;
};

} // namespace game
