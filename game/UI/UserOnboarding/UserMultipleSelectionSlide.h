#pragma once

#include "game/UI/UserOnboarding/UserOnboardingSelectionButton.h"
#include "game/UI/UserOnboarding/UserOnboardingSlide.h"

#include <vector>

namespace game {

// A survey slide answered by choosing options: one, or several when allowed. The player may go on once
// an option is selected. The answer is the selected options' texts in button order, joined with ", "
// (several allowed), or the first selected option's text, "" when none (one allowed).
class UserMultipleSelectionSlide : public UserOnboardingSlide {
public:
    // Editor values.
    void SetSelections(const std::vector<UserOnboardingSelectionButton*>& selections);
    void SetAllowMultipleSelections(bool allow) { _allowMultipleSelections = allow; }

    std::optional<std::string> GetUserSelectionString() const override;
    bool CanGoNext() const override;

    void OnInjected() override;

private:
    // Several allowed: toggles the pressed option; otherwise selects only it.
    void OnButtonPressed(UserOnboardingSelectionButton* pressed, const engine::EmptyArgs&);

    std::vector<engine::scene::Handle<UserOnboardingSelectionButton>> _selections;
    bool _allowMultipleSelections = false;
    std::vector<UserOnboardingSelectionButton::PressedEvent::ScopedConnection> _pressed;
};

} // namespace game
