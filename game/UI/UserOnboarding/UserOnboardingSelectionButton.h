#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Label.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine::ui {
class Button;
} // namespace engine::ui

namespace game {

// One option of a multiple-selection survey slide: a button whose gradient and label colours show
// whether it is selected. A click raises ButtonPressedEvent (the button is the sender); the slide decides
// what is selected. Enabling it clears the selection.
class UserOnboardingSelectionButton : public engine::scene::Component {
public:
    using PressedEvent = engine::Event<engine::EmptyArgs, UserOnboardingSelectionButton>;

    // Editor values. The button is the one on this object.
    void SetText(engine::ui::Label* text) { _text = text; }
    void SetAffectedTextColors(const std::vector<engine::ui::Label*>& labels);
    void SetGradient(engine::ui::GradientEffect* gradient) { _gradient = gradient; }
    void SetTextColors(glm::vec4 defaultTextColor, glm::vec4 selectedTextColor);
    void SetGradients(engine::ui::Gradient defaultGradient, engine::ui::Gradient selectedGradient);

    // Nothing when the state is unchanged and no refresh is forced; otherwise stores it and shows it:
    // the gradient takes the selected or default keys, each affected label the selected or default
    // colour with its own alpha.
    void SetSelected(bool isSelected, bool forceRefresh);
    void ToggleSelection() { SetSelected(!_isSelected, false); }
    bool IsSelected() const { return _isSelected; }
    // The option's label text.
    std::string GetOptionText() const;

    PressedEvent& ButtonPressedEvent() { return _buttonPressedEvent; }

    void OnInjected() override;
    void OnEnable() override;

private:
    engine::scene::Handle<engine::ui::Button> _button;
    engine::scene::Handle<engine::ui::Label> _text;
    std::vector<engine::scene::Handle<engine::ui::Label>> _affectedTextColors;
    engine::scene::Handle<engine::ui::GradientEffect> _gradient;
    glm::vec4 _defaultTextColor{1.0f};
    glm::vec4 _selectedTextColor{1.0f};
    engine::ui::Gradient _defaultGradient;
    engine::ui::Gradient _selectedGradient;
    bool _isSelected = false;
    PressedEvent _buttonPressedEvent;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _clicked;
};

} // namespace game
