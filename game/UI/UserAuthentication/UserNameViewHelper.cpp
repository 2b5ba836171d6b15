/*
 * Builds a new onboarding screen on each call, so callers do not share an instance.
 */
#include "game/UI/UserAuthentication/UserNameViewHelper.h"

#include "game/Screens/UserOnboardingGameScreen.h"

namespace game {

std::shared_ptr<GameScreen> UserNameViewHelper::GetUserNameSelectedGameScreen(bool /*canSkip*/) {
    return std::make_shared<UserOnboardingGameScreen>();
}

} // namespace game
