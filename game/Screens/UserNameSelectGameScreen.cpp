/*
 * Shows the name entry, or offers the next screen when the name services already hold a name.
 * Inject has to run before the skip test.
 */
#include "game/Screens/UserNameSelectGameScreen.h"

#include "engine/di/Container.h"
#include "game/UI/UserAuthentication/UserNameViewHelper.h"
#include "game/UIControl/UiControlServices.h"
#include "game/UserData/UserNameServices.h"

namespace game {

void UserNameSelectGameScreen::Inject(engine::di::Injector& injector) {
    GameScreen::Inject(injector);
    _userNameServices = injector.Resolve<UserNameServices>();
}

void UserNameSelectGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    UiControl().DisplayRootUi(UiElementType::UserNameSelection);
}

std::shared_ptr<GameScreen> UserNameSelectGameScreen::TryGetSkippedGameScreen() {
    if (_userNameServices->IsUserNameSet()) {
        // The target comes from the shared view helper, so the order of the screens is not
        // repeated here.
        return UserNameViewHelper::GetUserNameSelectedGameScreen(false);
    }
    return nullptr;
}

} // namespace game
