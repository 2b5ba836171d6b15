/*
 * Opens a newly created screen when the step starts, then leaves completion to a coroutine that
 * waits for the next frame. Finishing the step cancels the token they share, so a completion still
 * waiting is dropped.
 */
#include "game/Tutorial/Steps/TutorialStepOpenGameScreen.h"

#include "engine/async/Delay.h"
#include "engine/di/Container.h"
#include "game/Screens/GameScreenController.h"

namespace game {

void TutorialStepOpenGameScreen::Inject(engine::di::Injector& injector) {
    TutorialStepBase::Inject(injector);
    _gameScreenController = injector.Resolve<GameScreenController>();
}

void TutorialStepOpenGameScreen::TutorialStepStartedInternal() {
    // An unknown kind gives no screen, yet the step still completes a frame later, so the tutorial
    // moves on.
    if (std::shared_ptr<GameScreen> screen = _gameScreen.Create()) {
        _gameScreenController->ShowGameScreen(std::move(screen));
    }
    _pendingCompletion = engine::CancellationTokenSource::CreateLinked({GetDestroyCancellationToken()});
    CompleteNextFrame(engine::scene::Handle<TutorialStepOpenGameScreen>(this), _pendingCompletion->Token())
        .Forget();
}

void TutorialStepOpenGameScreen::TutorialStepFinishedInternal() {
    if (_pendingCompletion) {
        _pendingCompletion->Cancel();
        _pendingCompletion.reset();
    }
}

engine::Task<void>
TutorialStepOpenGameScreen::CompleteNextFrame(engine::scene::Handle<TutorialStepOpenGameScreen> step,
                                              engine::CancellationToken token) {
    co_await engine::NextFrame(token);
    // The step may have been destroyed during the wait, so the handle is looked up again before
    // use.
    if (TutorialStepOpenGameScreen* live = step.Get(); live && !token.IsCancellationRequested()) {
        live->OnTutorialStepCompleted();
    }
}

} // namespace game
