/*
 * Moves the game from one screen to the next and falls back to the old one when the new one fails.
 * ShowGameScreen retires and hides the active screen, activates and injects the requested one,
 * follows its skips, shows the screen it ends on and then raises the update event. Retired screens
 * are held in a list because a navigation can start inside a method of the very screen being left.
 * Inject should come first: without a container, screens become active uninjected.
 */
#include "game/Screens/GameScreenController.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/text/TypeName.h"
#include "game/GameKernel/GameSceneReload.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/Screens/UnavailableGameScreen.h"

#include <typeinfo>

namespace game {

void GameScreenController::Inject(engine::di::Injector& injector) {
    _diContainer = &injector.GetContainer();
}

void GameScreenController::OnDestroy() {
    // The hook captures `this`, so it must not outlive the controller.
    if (_releaseHook != 0) {
        engine::FrameLoop::Current().RemoveHook(_releaseHook);
        _releaseHook = 0;
    }
}

void GameScreenController::ShowGameScreen(std::shared_ptr<GameScreen> gameScreen) {
    // Asking for the kind already active does nothing: the new object is dropped, no Show or Hide
    // runs and no event is raised.
    if (IsSameKind(_activeGameScreen.get(), gameScreen.get())) {
        return;
    }
    std::shared_ptr<GameScreen> old = _activeGameScreen;
    if (old) {
        Retire(old);
        old->Hide();
    }
    // Read now because the pointer is moved from below, and the recovery needs the name for its
    // log.
    const std::string requestedKind = KindName(gameScreen.get());
    std::shared_ptr<GameScreen> shown;
    bool showCalled = false;
    try {
        TrySetActiveGameScreen(std::move(gameScreen));
        // A local copy, since Show may itself navigate and replace the active screen; it keeps
        // this one alive and lets the event name the screen of this navigation.
        shown = _activeGameScreen;
        if (shown) {
            showCalled = true;
            shown->Show(old.get());
        }
    } catch (...) {
        RecoverFromFailedShow(requestedKind, showCalled, std::move(old), std::current_exception());
        return;
    }
    // Reached only when Show returned normally; a recovery to the old screen raises no event.
    _gameScreenUpdatedEvent.Raise(old.get(), GameScreenUpdatedArgs{old.get(), shown.get()});
}

void GameScreenController::RecoverFromFailedShow(const std::string& requestedKind, bool showCalled,
                                                 std::shared_ptr<GameScreen> old, std::exception_ptr error) {
    engine::Log::Error("GameScreen `{0}` could not be shown", requestedKind);
    engine::Log::Exception(error);
    // The active screen is still the old one if the error came before the switch, and then there
    // is nothing to undo. If injection or a skip threw, Show never ran, so the failed screen is
    // retired without a Hide.
    if (_activeGameScreen && _activeGameScreen != old) {
        std::shared_ptr<GameScreen> failed = _activeGameScreen;
        Retire(failed);
        if (showCalled) {
            try {
                failed->Hide(); // undoes what its Show did before it threw
            } catch (...) {
                // Logged and swallowed, so that a failing Hide does not stop the return to the old
                // screen.
                engine::Log::Exception(std::current_exception());
            }
        }
    }
    _activeGameScreen = old;
    if (!old) {
        std::rethrow_exception(error); // no screen to go back to: the caller shows the error pop-up
    }
    try {
        // The old screen was already hidden, so it has to be shown again. It is not injected anew,
        // and it gets null as its predecessor: an activities screen restored this way leaves the
        // camera alone.
        old->Show(nullptr);
    } catch (...) {
        engine::Log::Error("GameScreen `{0}` could not be shown again", KindName(old.get()));
        _activeGameScreen.reset();
        throw;
    }
}

bool GameScreenController::IsSameKind(const GameScreen* a, const GameScreen* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    if (typeid(*a) != typeid(*b)) {
        return false;
    }
    // Stand-ins of kinds not built yet are told apart by the kind they stand for.
    const auto* standInA = dynamic_cast<const UnavailableGameScreen*>(a);
    const auto* standInB = dynamic_cast<const UnavailableGameScreen*>(b);
    return !standInA || !standInB || standInA->GetKindName() == standInB->GetKindName();
}

std::string GameScreenController::KindName(const GameScreen* screen) {
    if (!screen) {
        return "null";
    }
    if (const auto* standIn = dynamic_cast<const UnavailableGameScreen*>(screen)) {
        return standIn->GetKindName();
    }
    return engine::DemangleTypeName(typeid(*screen));
}

void GameScreenController::DisplayStartingScreen() {
    // A starting kind bound in the container takes precedence over the factory's own choice.
    if (const auto* startingScreen =
            _diContainer ? _diContainer->TryResolve<StartingScreenKind>() : nullptr) {
        ShowGameScreen(GameScreenFactory::Create(startingScreen->KindName));
        return;
    }
    ShowGameScreen(GameScreenFactory::CreateStartingScreen());
}

void GameScreenController::TrySetActiveGameScreen(std::shared_ptr<GameScreen> gameScreen) {
    const std::string requestedKind = KindName(gameScreen.get());
    SetActive(std::move(gameScreen));
    // Each replacement is injected before it is asked in turn. If A passes on to B and B stays,
    // the first pass swaps A for B and the second returns. Skipped screens were never shown, so
    // they are retired without a Hide. When the limit is reached, the last replacement stays
    // active and is still shown; the error is only logged.
    for (int i = 0; i < MaxSkipIterations; ++i) {
        if (!_activeGameScreen) {
            return;
        }
        std::shared_ptr<GameScreen> skipped = _activeGameScreen->TryGetSkippedGameScreen();
        if (!skipped) {
            return;
        }
        Retire(_activeGameScreen);
        SetActive(std::move(skipped));
    }
    engine::Log::Error("Attempting to set GameScreen `{0}` exceeded maximum skip screen iterations",
                       requestedKind);
}

void GameScreenController::SetActive(std::shared_ptr<GameScreen> gameScreen) {
    _activeGameScreen = std::move(gameScreen);
    if (_activeGameScreen && _diContainer) {
        _diContainer->Inject(*_activeGameScreen);
    }
}

void GameScreenController::Retire(std::shared_ptr<GameScreen> gameScreen) {
    _retired.push_back(std::move(gameScreen));
    // The hook is added at the first retirement and kept until OnDestroy; later calls just add to
    // the list, which it empties at the end of a frame.
    if (_releaseHook == 0) {
        _releaseHook = engine::FrameLoop::Current().AddHook(engine::FramePhase::EndOfFrame,
                                                            [this] { _retired.clear(); });
    }
}

} // namespace game
