/*
 * Decides which screen comes next in the first-run flow and makes it through the injected makers.
 * The choice rests on the caller's flags and on whether the provider reports onboarding as
 * complete, which is asked anew at each call.
 */
#include "game/Screens/Helpers/GameScreenHelper.h"

#include "game/UserData/UserOnboardingChoiceProvider.h"

#include <utility>

namespace game {

GameScreenHelper::GameScreenHelper(UserOnboardingChoiceProvider& userOnboardingChoiceProvider,
                                   GameScreenKinds kinds)
    : _userOnboardingChoiceProvider(userOnboardingChoiceProvider), _kinds(std::move(kinds)) {}

std::shared_ptr<GameScreen> GameScreenHelper::GetEarlyOnboardingCompletedGameScreen() const {
    return _kinds.NpcSelect(false);
}

std::shared_ptr<GameScreen> GameScreenHelper::GetOnboardingCompletedGameScreen() const {
    return _kinds.AiNpcChat();
}

std::shared_ptr<GameScreen> GameScreenHelper::GetNpcSelectedScreen(bool showCustomization,
                                                                   bool canSkip) const {
    if (showCustomization) {
        return _kinds.NpcCustomization(canSkip);
    }
    // With customization off and onboarding incomplete, this gives the UserOnboarding screen; once
    // complete, the AiNpcChat one.
    return GetPostCustomizationGameScreen();
}

std::shared_ptr<GameScreen> GameScreenHelper::GetPostCustomizationGameScreen() const {
    if (_userOnboardingChoiceProvider.IsOnboardingComplete()) {
        return GetOnboardingCompletedGameScreen();
    }
    return _kinds.UserOnboarding();
}

} // namespace game
