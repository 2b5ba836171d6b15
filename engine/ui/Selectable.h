#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Base of the controls: buttons, toggles, sliders, drop-downs, input fields.
//
// IsInteractable: its own Interactable flag is on and no canvas group above turns interaction off. A
// press on an interactable control selects it (see EventSystem). Without an event system, Select and
// Deselect call the control's own handlers.
class Selectable : public scene::Component,
                   public IPointerDownHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool GetInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool IsInteractable() const;
    // What a renderer tints or swaps (a button's background, a field's frame); optional.
    Graphic* GetTargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

    bool IsSelected() const { return _selected; }
    void Select();
    void Deselect();

    void OnPointerDown(const PointerEventData& data) override;
    void OnSelect() override { _selected = true; }
    void OnDeselect() override { _selected = false; }
    void OnDisable() override;

private:
    bool _interactable = true;
    bool _selected = false;
    scene::Handle<Graphic> _targetGraphic;
};

} // namespace engine::ui
