#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/InputField.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

// Colours the background image of the input field on its object by selection: the selected colour
// while selected, the deselected colour after. When enabled, the colour follows whether the field takes
// input now.
class SwitchInputFieldColorOnSelection : public engine::scene::Component {
public:
    // Editor values.
    void SetSelectedColor(glm::vec4 color) { _selectedColor = color; }
    void SetDeselectedColor(glm::vec4 color) { _deselectedColor = color; }

    void OnInjected() override;
    void OnEnable() override;

private:
    void Awake();
    void Apply(glm::vec4 color);

    bool _awake = false;
    engine::scene::Handle<engine::ui::InputField> _inputField;
    glm::vec4 _selectedColor{1.0f};
    glm::vec4 _deselectedColor{1.0f};
    engine::Event<std::string, engine::ui::InputField>::ScopedConnection _selectConnection;
    engine::Event<std::string, engine::ui::InputField>::ScopedConnection _deselectConnection;
};

} // namespace game
