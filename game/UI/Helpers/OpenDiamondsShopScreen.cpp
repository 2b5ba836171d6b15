/*
 * Opens the shop when the assigned button is clicked. OnInjected subscribes to the button, and
 * each click builds the view arguments for the diamond page and hands a new screen to the
 * GameScreenController that Inject resolved.
 */
#include "game/UI/Helpers/OpenDiamondsShopScreen.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/UIControl/UiObjectViewArgs.h"

namespace game {

void OpenDiamondsShopScreen::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
}

void OpenDiamondsShopScreen::OnInjected() {
    if (engine::ui::Button* button = _button.Get()) {
        _clickConnection =
            button->Clicked().Subscribe([this](engine::ui::Button*, const engine::EmptyArgs&) { OnClick(); });
    }
}

void OpenDiamondsShopScreen::OnClick() {
    const UiObjectViewArgs args(UiElementType::Shop, DiamondsPage);
    // The screen is chosen by name, so an unknown kind is logged and the click has no other
    // effect.
    if (!GameScreenFactory::IsKnownWithViewArgs(ShopGameScreenKind)) {
        engine::Log::Error("The diamond button cannot open the shop: GameScreen kind `{0}` is not known",
                           ShopGameScreenKind);
        return;
    }
    _gameScreenController->ShowGameScreen(GameScreenFactory::CreateWithViewArgs(ShopGameScreenKind, args));
}

} // namespace game
