#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// An on/off control. ValueChanged carries the new state and is raised only when the state really
// changes, and not by SetIsOnWithoutNotify. The optional check graphic is enabled exactly while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);
    Event<bool, Toggle>& ValueChanged() { return _valueChanged; }

    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    // A click as a user would make it: flips the state when enabled on an active object and
    // interactable; returns whether it did.
    bool Click();
    void OnPointerClick(const PointerEventData& data) override;

private:
    void Apply(bool isOn, bool notify);

    bool _isOn = false;
    scene::Handle<Graphic> _graphic;
    Event<bool, Toggle> _valueChanged;
};

} // namespace engine::ui
