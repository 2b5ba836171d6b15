#pragma once

#include "engine/events/Event.h"
#include "game/UI/UserOnboarding/UserOnboardingSlide.h"

namespace engine::ui {
class InputField;
}

namespace game {

// A survey slide answered by typing: the player may go on once the field holds any text, which is the
// answer. The field takes the focus in the frame after the slide is enabled, once the field itself is.
class UserInputFieldSlide : public UserOnboardingSlide {
public:
    // Editor value.
    void SetInputField(engine::ui::InputField* inputField) { _inputField = inputField; }

    std::optional<std::string> GetUserSelectionString() const override;
    bool CanGoNext() const override;

    void OnInjected() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::scene::Handle<engine::ui::InputField> _inputField;
    bool _focusPending = false;
    engine::Event<std::string, engine::ui::InputField>::ScopedConnection _valueChanged;
};

} // namespace game
