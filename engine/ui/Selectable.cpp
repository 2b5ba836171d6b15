/*
 * Routes selection through the current event system, or straight to the control's handlers without
 * one. The selected flag changes in OnSelect and OnDeselect, not in Select or Deselect themselves.
 * Presses check interactability first; a direct Select does not.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::TryCurrent()) {
        events->SetSelected(&GetGameObject());
    } else if (!_selected) {
        OnSelect();
    }
}

void Selectable::Deselect() {
    EventSystem* events = EventSystem::TryCurrent();
    if (events && events->GetSelected() == &GetGameObject()) {
        events->SetSelected(nullptr);
    } else if (_selected) {
        OnDeselect();
    }
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) {
        Select();
    }
}

void Selectable::OnDisable() {
    if (!_selected) {
        return;
    }
    // The event system skips disabled receivers, so the control deselects itself.
    EventSystem* events = EventSystem::TryCurrent();
    if (events && events->GetSelected() == &GetGameObject()) {
        events->SetSelected(nullptr);
    }
    // SetSelected may already have led to OnDeselect, so the flag is read again to avoid a second
    // call.
    if (_selected) {
        OnDeselect();
    }
}

} // namespace engine::ui
