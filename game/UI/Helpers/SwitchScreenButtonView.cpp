/*
 * Turns a click on the object's button into a screen change: injection supplies the controller,
 * OnInjected subscribes, and each click creates the configured screen afresh.
 */
#include "game/UI/Helpers/SwitchScreenButtonView.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"

namespace game {

void SwitchScreenButtonView::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
}

void SwitchScreenButtonView::OnInjected() {
    if (auto* button = GetGameObject().GetComponent<engine::ui::Button>()) {
        _clickConnection =
            button->Clicked().Subscribe([this](engine::ui::Button*, const engine::EmptyArgs&) { OnClick(); });
    }
}

void SwitchScreenButtonView::OnClick() {
    // The name is editor data, so it is checked before Create; an unknown one is logged with the
    // object's name and no screen change is requested.
    if (!GameScreenFactory::IsKnown(_typeReference)) {
        engine::Log::Error("SwitchScreenButtonView `{0}` names GameScreen kind `{1}`, which is not known",
                           GetGameObject().GetName(), _typeReference);
        return;
    }
    _gameScreenController->ShowGameScreen(GameScreenFactory::Create(_typeReference));
}

} // namespace game
