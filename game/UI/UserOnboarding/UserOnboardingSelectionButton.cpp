/*
 * Shows one option's state and reports clicks without acting on them. A click raises the press
 * event, its listener calls back into SetSelected or ToggleSelection, and SetSelected updates the
 * stored flag, gradient and label colours together. Enabling goes through the same path, so flag
 * and appearance start out matching.
 */
#include "game/UI/UserOnboarding/UserOnboardingSelectionButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <utility>

namespace game {

void UserOnboardingSelectionButton::SetAffectedTextColors(const std::vector<engine::ui::Label*>& labels) {
    _affectedTextColors.assign(labels.begin(), labels.end());
}

void UserOnboardingSelectionButton::SetTextColors(glm::vec4 defaultTextColor, glm::vec4 selectedTextColor) {
    _defaultTextColor = defaultTextColor;
    _selectedTextColor = selectedTextColor;
}

void UserOnboardingSelectionButton::SetGradients(engine::ui::Gradient defaultGradient,
                                                 engine::ui::Gradient selectedGradient) {
    _defaultGradient = std::move(defaultGradient);
    _selectedGradient = std::move(selectedGradient);
}

void UserOnboardingSelectionButton::SetSelected(bool isSelected, bool forceRefresh) {
    if (isSelected == _isSelected && !forceRefresh) {
        return;
    }
    _isSelected = isSelected;
    const engine::ui::Gradient& gradient = isSelected ? _selectedGradient : _defaultGradient;
    if (engine::ui::GradientEffect* effect = _gradient.Get()) {
        // The effect is given a gradient built from the chosen key lists, not the stored gradient
        // itself.
        effect->SetGradient(engine::ui::Gradient(gradient.GetColorKeys(), gradient.GetAlphaKeys()));
    }
    const glm::vec4 color = isSelected ? _selectedTextColor : _defaultTextColor;
    for (const auto& handle : _affectedTextColors) {
        if (engine::ui::Label* label = handle.Get()) {
            // Only red, green and blue are replaced: colour (1, 0, 0, 1) on a label with alpha 0.5
            // gives (1, 0, 0, 0.5).
            label->SetColor(glm::vec4(glm::vec3(color), label->GetColor().a));
        }
    }
}

std::string UserOnboardingSelectionButton::GetOptionText() const {
    const engine::ui::Label* text = _text.Get();
    return text ? text->GetText() : std::string();
}

void UserOnboardingSelectionButton::OnInjected() {
    // Looked up on this object; without a button there, no press is ever raised.
    _button = GetGameObject().GetComponent<engine::ui::Button>();
    if (engine::ui::Button* button = _button.Get()) {
        _clicked = button->Clicked().Subscribe(
            [this](engine::ui::Button*, const engine::EmptyArgs&) { _buttonPressedEvent.Raise(this); });
    }
}

void UserOnboardingSelectionButton::OnEnable() {
    // The refresh is forced because the flag may already be false, in which case the call would
    // return before applying the default look.
    SetSelected(false, true);
}

} // namespace game
