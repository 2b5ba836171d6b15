#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/Screens/GameScreen.h"
#include "game/Screens/GameScreenUpdatedArgs.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace engine::di {
class Container;
class Injector;
} // namespace engine::di

namespace game {

// The one screen state machine. Exactly one screen is active after the first ShowGameScreen.
//
// Screens that stop being active (and screens passed over by skips) are kept alive until the end of the
// frame, so a screen may navigate from inside its own handlers (a back press) and go on running.
//
// A screen that fails (its injection, a skip rule or its Show throws) leaves navigation where it was: the
// failure is logged, the previous screen becomes active again and is shown anew, and no event is raised.
// Without a previous screen (the first screen) the failure passes to the caller, with no screen active.
class GameScreenController : public engine::scene::Component {
public:
    static constexpr int MaxSkipIterations = 25;

    void Inject(engine::di::Injector& injector);
    void OnDestroy() override;

    // The one way to navigate: hides the old screen, injects the new one and follows its skips, shows the
    // screen the chain ends on and raises GameScreenUpdatedEvent. A screen of the active screen's kind is
    // ignored (two stand-ins of kinds not built yet are of one kind only when they stand for one kind).
    void ShowGameScreen(std::shared_ptr<GameScreen> gameScreen);
    template <class T, class... Args> void ShowGameScreen(Args&&... args) {
        ShowGameScreen(std::make_shared<T>(std::forward<Args>(args)...));
    }
    // Shows a new UserInitialOnboardingGameScreen, or the kind a reload asked for (StartingScreenKind).
    void DisplayStartingScreen();

    GameScreen* ActiveGameScreen() const { return _activeGameScreen.get(); }
    // Sender: the old screen.
    engine::Event<GameScreenUpdatedArgs, GameScreen>& GameScreenUpdatedEvent() {
        return _gameScreenUpdatedEvent;
    }

private:
    static bool IsSameKind(const GameScreen* a, const GameScreen* b);
    static std::string KindName(const GameScreen* screen);
    void RecoverFromFailedShow(const std::string& requestedKind, bool showCalled,
                               std::shared_ptr<GameScreen> old, std::exception_ptr error);
    void TrySetActiveGameScreen(std::shared_ptr<GameScreen> gameScreen);
    void SetActive(std::shared_ptr<GameScreen> gameScreen);
    void Retire(std::shared_ptr<GameScreen> gameScreen);

    engine::di::Container* _diContainer = nullptr;
    std::shared_ptr<GameScreen> _activeGameScreen;
    std::vector<std::shared_ptr<GameScreen>> _retired;
    std::uint64_t _releaseHook = 0;
    engine::Event<GameScreenUpdatedArgs, GameScreen> _gameScreenUpdatedEvent;
};

} // namespace game
