#pragma once

#include "game/UI/UserOnboarding/UserOnboardingSlide.h"

namespace game {

// A survey slide that only tells: it always lets the player go on and gives no answer.
class UserOnboardingIntroSlide : public UserOnboardingSlide {
public:
    std::optional<std::string> GetUserSelectionString() const override { return std::nullopt; }
    bool CanGoNext() const override { return true; }

    // Raises CanGoNextStatusUpdatedEvent once, when the slide is made.
    void OnInjected() override { RaiseCanGoNextStatusUpdated(); }
};

} // namespace game
