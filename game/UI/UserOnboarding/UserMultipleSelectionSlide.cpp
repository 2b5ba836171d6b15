/*
 * Keeps no selection of its own: the answer and the permission to go on are worked out from the
 * buttons' states whenever asked. Buttons only report presses, and the handler here changes their
 * states and then raises the status event.
 */
#include "game/UI/UserOnboarding/UserMultipleSelectionSlide.h"

#include <algorithm>

namespace game {

void UserMultipleSelectionSlide::SetSelections(
    const std::vector<UserOnboardingSelectionButton*>& selections) {
    _selections.assign(selections.begin(), selections.end());
}

std::optional<std::string> UserMultipleSelectionSlide::GetUserSelectionString() const {
    std::string answer;
    for (const auto& handle : _selections) {
        const UserOnboardingSelectionButton* button = handle.Get();
        if (!button || !button->IsSelected()) {
            continue;
        }
        if (!_allowMultipleSelections) {
            return button->GetOptionText();
        }
        // The separator depends on the text gathered so far: with the first and third of "A", "B",
        // "C" selected, the answer grows from "A" to "A, C".
        answer += (answer.empty() ? "" : ", ") + button->GetOptionText();
    }
    return answer;
}

bool UserMultipleSelectionSlide::CanGoNext() const {
    return std::any_of(_selections.begin(), _selections.end(), [](const auto& handle) {
        const UserOnboardingSelectionButton* button = handle.Get();
        return button && button->IsSelected();
    });
}

void UserMultipleSelectionSlide::OnInjected() {
    for (const auto& handle : _selections) {
        if (UserOnboardingSelectionButton* button = handle.Get()) {
            _pressed.push_back(
                button->ButtonPressedEvent().Subscribe(this, &UserMultipleSelectionSlide::OnButtonPressed));
        }
    }
}

void UserMultipleSelectionSlide::OnButtonPressed(UserOnboardingSelectionButton* pressed,
                                                 const engine::EmptyArgs&) {
    if (_allowMultipleSelections) {
        pressed->ToggleSelection();
    } else {
        // Clearing all the buttons before selecting the pressed one keeps at most one selected.
        // Pressing the selected option again therefore leaves it selected.
        for (const auto& handle : _selections) {
            if (UserOnboardingSelectionButton* button = handle.Get()) {
                button->SetSelected(false, false);
            }
        }
        pressed->SetSelected(true, false);
    }
    // Raised after the states have changed, because listeners may call CanGoNext at once.
    RaiseCanGoNextStatusUpdated();
}

} // namespace game
