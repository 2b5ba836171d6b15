/*
 * Pointer clicks and scripted clicks pass the same enabled and interactable test before listeners
 * hear them.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

bool Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return false;
    }
    _clicked.Raise(this);
    return true;
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

} // namespace engine::ui
