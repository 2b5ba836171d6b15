/*
 * Shows the survey, or offers the companion selection when the held player data marks it complete.
 * Inject has to run before the skip test.
 */
#include "game/Screens/UserOnboardingGameScreen.h"

#include "engine/di/Container.h"
#include "game/Screens/Helpers/GameScreenKinds.h"
#include "game/UIControl/UiControlServices.h"
#include "game/UserData/InitDataProvider.h"

namespace game {

void UserOnboardingGameScreen::Inject(engine::di::Injector& injector) {
    GameScreen::Inject(injector);
    _initDataProvider = injector.Resolve<InitDataProvider>();
}

void UserOnboardingGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    UiControl().DisplayRootUi(UiElementType::UserOnboarding);
}

std::shared_ptr<GameScreen> UserOnboardingGameScreen::TryGetSkippedGameScreen() {
    const auto& initData = _initDataProvider->InitData();
    // The data is tested for presence before the flag is read, because there may be none to read
    // from yet.
    if (initData && initData->IsOnboardingComplete) {
        return GameScreenKinds::Game().NpcSelect(true);
    }
    return nullptr;
}

} // namespace game
