/*
 * Opens the activities screen when a button is clicked, using the screen controller resolved at
 * injection.
 */
#include "game/UI/AiNpcChat/ChatActivitiesController.h"

#include "engine/di/Container.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"

namespace game {

void ChatActivitiesController::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
}

void ChatActivitiesController::OnInjected() {
    // Without a button nothing is subscribed, and OpenActivities runs only if called directly.
    if (auto* button = _button.Get()) {
        _clicked = button->Clicked().Subscribe(
            [this](engine::ui::Button*, const engine::EmptyArgs&) { OpenActivities(); });
    }
}

void ChatActivitiesController::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    _clicked.Disconnect();
}

void ChatActivitiesController::OpenActivities() {
    _gameScreenController->ShowGameScreen(GameScreenFactory::Create("ActivitiesGameScreen"));
}

} // namespace game
