/*
 * Reads the answer and the permission to go on straight from the input field, forwards its edits
 * as status updates, and defers focusing from OnEnable to Update through a flag.
 */
#include "game/UI/UserOnboarding/UserInputFieldSlide.h"

#include "engine/ui/InputField.h"

namespace game {

std::optional<std::string> UserInputFieldSlide::GetUserSelectionString() const {
    const engine::ui::InputField* field = _inputField.Get();
    // A missing field gives an empty answer, not an absent one.
    return field ? field->GetText() : std::string();
}

bool UserInputFieldSlide::CanGoNext() const {
    const engine::ui::InputField* field = _inputField.Get();
    // The text is not trimmed, so a single space is enough.
    return field && !field->GetText().empty();
}

void UserInputFieldSlide::OnInjected() {
    if (engine::ui::InputField* field = _inputField.Get()) {
        _valueChanged = field->ValueChanged().Subscribe(
            [this](engine::ui::InputField*, const std::string&) { RaiseCanGoNextStatusUpdated(); });
    }
}

void UserInputFieldSlide::OnEnable() {
    _focusPending = true;
}

void UserInputFieldSlide::Update() {
    if (!_focusPending) {
        return;
    }
    // Cleared before the field is looked up, so each enabling makes one attempt and later updates
    // leave the focus alone.
    _focusPending = false;
    if (engine::ui::InputField* field = _inputField.Get()) {
        field->ActivateInputField();
    }
}

} // namespace game
