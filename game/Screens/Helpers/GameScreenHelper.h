#pragma once

#include "game/Screens/GameScreen.h"
#include "game/Screens/Helpers/GameScreenKinds.h"

#include <memory>

namespace game {

class UserOnboardingChoiceProvider;

// The first-run flow through the survey, the companion choice and the outfit screen, in one place. It
// only makes screens (a new one at every call); callers show them or return them from a skip rule.
class GameScreenHelper {
public:
    explicit GameScreenHelper(UserOnboardingChoiceProvider& userOnboardingChoiceProvider,
                              GameScreenKinds kinds = GameScreenKinds::Game());

    // The companion choice after the first part of the survey; it never skips.
    std::shared_ptr<GameScreen> GetEarlyOnboardingCompletedGameScreen() const;
    // The chat, once the whole survey is done.
    std::shared_ptr<GameScreen> GetOnboardingCompletedGameScreen() const;
    // The outfit screen when `showCustomization`, else what follows it (`canSkip` is then unused).
    std::shared_ptr<GameScreen> GetNpcSelectedScreen(bool showCustomization, bool canSkip) const;
    // The chat when the survey is complete, else the survey (its remaining part).
    std::shared_ptr<GameScreen> GetPostCustomizationGameScreen() const;

private:
    UserOnboardingChoiceProvider& _userOnboardingChoiceProvider;
    GameScreenKinds _kinds;
};

} // namespace game
