/*
 * Turns presses on an input field's caret on or off, finding the caret on first need and keeping
 * it in a handle.
 */
#include "game/UI/Helpers/InputFieldCaretController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"

namespace game {

// A failed search is not remembered, so a caret that appears after Start is still found by the
// next call.
engine::ui::SelectionCaret* InputFieldCaretController::FindCaret() {
    if (!_caret) {
        if (engine::ui::InputField* field = _inputField.Get()) {
            _caret = field->GetGameObject().GetComponentInChildren<engine::ui::SelectionCaret>(true);
        }
    }
    return _caret.Get();
}

void InputFieldCaretController::Start() {
    if (_startDisabled) {
        DisableCaret();
    } else {
        FindCaret();
    }
}

void InputFieldCaretController::DisableCaret() {
    if (engine::ui::SelectionCaret* caret = FindCaret()) {
        caret->SetRaycastTarget(false);
    }
}

void InputFieldCaretController::EnableCaret() {
    if (engine::ui::SelectionCaret* caret = FindCaret()) {
        caret->SetRaycastTarget(true);
    }
}

} // namespace game
