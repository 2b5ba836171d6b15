#pragma once

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A pressable control. Clicked is raised by a pointer click (see EventSystem) and by Click.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<EmptyArgs, Button>& Clicked() { return _clicked; }
    // A click as a user would make it: raises Clicked when the button is enabled on an active object and
    // interactable; returns whether it did. (Clicked().Raise(this) raises it unconditionally.)
    bool Click();

    void OnPointerClick(const PointerEventData& data) override;

private:
    Event<EmptyArgs, Button> _clicked;
};

} // namespace engine::ui
