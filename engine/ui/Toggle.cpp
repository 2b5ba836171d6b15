/*
 * Turns clicks and setter calls into one state change in Apply, which updates the graphic and
 * then, if asked, raises the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool isOn) {
    Apply(isOn, true);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    Apply(isOn, false);
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    if (graphic) {
        // Apply touches the graphic only on a change, so a newly attached one must be brought in
        // line here.
        graphic->SetEnabled(_isOn);
    }
}

void Toggle::Apply(bool isOn, bool notify) {
    if (isOn == _isOn) {
        return;
    }
    // Stored before the event is raised, so a handler that sets the same value again returns early
    // instead of recursing.
    _isOn = isOn;
    if (Graphic* graphic = _graphic.Get()) {
        graphic->SetEnabled(isOn);
    }
    if (notify) {
        _valueChanged.Raise(this, isOn);
    }
}

bool Toggle::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return false;
    }
    SetIsOn(!_isOn);
    return true;
}

void Toggle::OnPointerClick(const PointerEventData&) {
    Click();
}

} // namespace engine::ui
