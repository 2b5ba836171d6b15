/*
 * Colours an input field's background from its select and deselect events. Awake looks the field
 * up and subscribes, OnEnable then paints the colour that fits the current focus, and Apply does
 * the painting for both paths.
 */
#include "game/UI/Helpers/SwitchInputFieldColorOnSelection.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void SwitchInputFieldColorOnSelection::OnInjected() {
    Awake();
}

void SwitchInputFieldColorOnSelection::Awake() {
    // OnInjected and OnEnable both call Awake in either order, so the flag keeps the second call
    // from subscribing again.
    if (_awake) {
        return;
    }
    _awake = true;
    _inputField = GetGameObject().GetComponent<engine::ui::InputField>();
    if (engine::ui::InputField* field = _inputField.Get()) {
        _selectConnection = field->Selected().Subscribe(
            [this](engine::ui::InputField*, const std::string&) { Apply(_selectedColor); });
        _deselectConnection = field->Deselected().Subscribe(
            [this](engine::ui::InputField*, const std::string&) { Apply(_deselectedColor); });
    }
}

void SwitchInputFieldColorOnSelection::OnEnable() {
    Awake();
    if (engine::ui::InputField* field = _inputField.Get()) {
        Apply(field->IsFocused() ? _selectedColor : _deselectedColor);
    }
}

void SwitchInputFieldColorOnSelection::Apply(glm::vec4 color) {
    engine::ui::InputField* field = _inputField.Get();
    if (!field) {
        return;
    }
    // The field's target graphic comes first, then an Image on the field's own object; with
    // neither, nothing is coloured.
    engine::ui::Graphic* background = field->GetTargetGraphic();
    if (!background) {
        background = field->GetGameObject().GetComponent<engine::ui::Image>();
    }
    if (background) {
        background->SetColor(color);
    }
}

} // namespace game
