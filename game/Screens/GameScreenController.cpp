#include "game/Screens/GameScreenController.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/text/TypeName.h"
#include "game/Screens/GameScreenFactory.h"

#include <typeinfo>

namespace game {

void GameScreenController::Inject(engine::di::Injector& injector) {
    _diContainer = &injector.GetContainer();
}

void GameScreenController::OnDestroy() {
    if (_releaseHook != 0) {
        engine::FrameLoop::Current().RemoveHook(_releaseHook);
        _releaseHook = 0;
    }
}

void GameScreenController::ShowGameScreen(std::shared_ptr<GameScreen> gameScreen) {
    GameScreen* active = _activeGameScreen.get();
    const bool sameKind =
        (active == nullptr && gameScreen == nullptr) ||
        (active != nullptr && gameScreen != nullptr && typeid(*active) == typeid(*gameScreen));
    if (sameKind) {
        return;
    }
    std::shared_ptr<GameScreen> old = _activeGameScreen;
    if (old) {
        Retire(old);
        old->Hide();
    }
    TrySetActiveGameScreen(std::move(gameScreen));
    std::shared_ptr<GameScreen> shown = _activeGameScreen;
    if (shown) {
        shown->Show(old.get());
    }
    _gameScreenUpdatedEvent.Raise(old.get(), GameScreenUpdatedArgs{old.get(), shown.get()});
}

void GameScreenController::DisplayStartingScreen() {
    ShowGameScreen(GameScreenFactory::CreateStartingScreen());
}

void GameScreenController::TrySetActiveGameScreen(std::shared_ptr<GameScreen> gameScreen) {
    const std::string requestedKind =
        gameScreen ? engine::DemangleTypeName(typeid(*gameScreen)) : std::string("null");
    SetActive(std::move(gameScreen));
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
    if (_releaseHook == 0) {
        _releaseHook = engine::FrameLoop::Current().AddHook(engine::FramePhase::EndOfFrame,
                                                            [this] { _retired.clear(); });
    }
}

} // namespace game
