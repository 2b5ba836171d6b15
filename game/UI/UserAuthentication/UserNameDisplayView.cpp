/*
 * Passes the typed text to the name service when the confirm button is clicked, and asks the
 * screen controller for the next screen if the service accepts it.
 */
#include "game/UI/UserAuthentication/UserNameDisplayView.h"

#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/Screens/GameScreenController.h"
#include "game/UI/UserAuthentication/UserNameViewHelper.h"
#include "game/UserData/UserNameServices.h"

namespace game {

void UserNameDisplayView::SetParts(engine::ui::InputField* nameInputField,
                                   engine::ui::Button* confirmButton) {
    _nameInputField = nameInputField;
    _confirmButton = confirmButton;
}

void UserNameDisplayView::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
    _userNameServices = injector.Resolve<UserNameServices>();
}

void UserNameDisplayView::OnInjected() {
    if (engine::ui::Button* button = _confirmButton.Get()) {
        // The handler captures this, so its connection is held in a member and not dropped on
        // return.
        _confirmConnection = button->Clicked().Subscribe(
            [this](engine::ui::Button*, const engine::EmptyArgs&) { OnConfirm(); });
    }
}

void UserNameDisplayView::OnConfirm() {
    engine::ui::InputField* field = _nameInputField.Get();
    // The condition also does the work: TrySetUserName is the call that sets the name, and it is
    // not reached without a field.
    if (!field || !_userNameServices->TrySetUserName(field->GetText())) {
        return;
    }
    _gameScreenController->ShowGameScreen(UserNameViewHelper::GetUserNameSelectedGameScreen(false));
}

} // namespace game
