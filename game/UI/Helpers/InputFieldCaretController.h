#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/InputField.h"

namespace game {

// Switches the hit-testing of an input field's caret, so presses can go through it. Bound to UI events
// in editor data.
class InputFieldCaretController : public engine::scene::Component {
public:
    // Editor values.
    void SetInputField(engine::ui::InputField* inputField) { _inputField = inputField; }
    void SetStartDisabled(bool startDisabled) { _startDisabled = startDisabled; }

    void DisableCaret();
    void EnableCaret();

    void Start() override;

private:
    engine::ui::SelectionCaret* FindCaret();

    engine::scene::Handle<engine::ui::InputField> _inputField;
    bool _startDisabled = false;
    engine::scene::Handle<engine::ui::SelectionCaret> _caret;
};

} // namespace game
