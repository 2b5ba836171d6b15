/*
 * Keeps the registered view and the last requested visibility separately and joins them in
 * ApplyVisibility, which runs after either one changes, so they may arrive in any order. Back
 * presses are passed on as an event, while menu presses go to the screen controller that Inject
 * has to resolve first.
 */
#include "game/UI/Common/TopButtonsServices.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/UI/Common/TopButtonsView.h"

namespace game {

void TopButtonsServices::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
}

void TopButtonsServices::RegisterButtons(TopButtonsView& view) {
    _topButtonsView = &view;
    // Drops the subscriptions to an earlier view's buttons, so its presses are no longer heard
    // even if the new view lacks a button.
    _backConnection = {};
    _menuConnection = {};
    if (engine::ui::Button* back = view.BackButton.Get()) {
        _backConnection = back->Clicked().Subscribe(
            [this](engine::ui::Button*, const engine::EmptyArgs&) { OnBackButtonPressed(); });
    }
    if (engine::ui::Button* menu = view.MenuButton.Get()) {
        _menuConnection = menu->Clicked().Subscribe(
            [this](engine::ui::Button*, const engine::EmptyArgs&) { OnMenuButtonPressed(); });
    }
    ApplyVisibility();
}

void TopButtonsServices::SetButtonsVisibility(const TopButtonVisibilityArgs& args) {
    _visibility = args;
    ApplyVisibility();
}

void TopButtonsServices::ApplyVisibility() {
    TopButtonsView* view = _topButtonsView.Get();
    // Until both a live view and a first setting exist, the buttons keep the active state they
    // already have.
    if (!view || !_visibility) {
        return;
    }
    if (engine::ui::Button* back = view->BackButton.Get()) {
        back->GetGameObject().SetActive(_visibility->IsBackButtonVisible());
    }
    if (engine::ui::Button* menu = view->MenuButton.Get()) {
        menu->GetGameObject().SetActive(_visibility->IsMenuButtonVisible());
    }
}

void TopButtonsServices::OnBackButtonPressed() {
    _backButtonPressedEvent.Raise(this);
}

void TopButtonsServices::OnMenuButtonPressed() {
    // Checked before creating the screen, so an unknown kind ends in a logged error and the
    // current screen stays.
    if (!GameScreenFactory::IsKnown(MainMenuGameScreenKind)) {
        engine::Log::Error("The menu button cannot open the main menu: GameScreen kind `{0}` is not known",
                           MainMenuGameScreenKind);
        return;
    }
    _gameScreenController->ShowGameScreen(GameScreenFactory::Create(MainMenuGameScreenKind));
}

} // namespace game
