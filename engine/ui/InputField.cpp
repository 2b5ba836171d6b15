/*
 * Runs a text field's editing state: its text, its focus and the label, placeholder and caret that
 * show them. Text changes refresh the display before ValueChanged is raised, so handlers see
 * matching visuals. Selection and clicks lead to ActivateInputField, while deselection and
 * disabling lead to DeactivateInputField. Events are raised in the middle of these methods and
 * handlers may call back in, so the focus flag is set before raising and tested again after.
 */
#include "engine/ui/InputField.h"

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// The last code point goes, whole (a byte that is not well-formed UTF-8 counts as one).
void DropLastCodePoint(std::string& text) {
    if (text.empty()) {
        return;
    }
    // A code point starts at most three continuation bytes before the end.
    std::size_t start = text.size() - 1;
    // For "é" (C3 A9) this steps back from A9 to C3, and the decoded two bytes reach the end, so
    // both go. For "a" followed by a stray 80 it steps back to "a", whose one byte stops short of
    // the end, so only the stray byte goes.
    while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    const Utf8CodePoint point = DecodeUtf8At(text, start);
    text.erase(point.Offset + point.Length == text.size() ? start : text.size() - 1);
}

} // namespace

void InputField::SetText(std::string text) {
    Apply(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Apply(std::move(text), false);
}

void InputField::Apply(std::string text, bool notify) {
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    RefreshDisplay();
    if (notify) {
        _valueChanged.Raise(this, _text);
    }
}

void InputField::SetTextComponent(Label* label) {
    _textComponent = label;
    if (SelectionCaret* caret = _caret.Get()) {
        scene::GameObject& object = caret->GetGameObject();
        // The caret was placed for the previous label, so it follows the new one; first among its
        // siblings, it is drawn before the text.
        object.SetParent(&CaretParent(), false);
        object.SetAsFirstSibling();
    }
    RefreshDisplay();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    RefreshDisplay();
}

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    RefreshDisplay();
}

void InputField::RefreshDisplay() {
    if (Label* label = _textComponent.Get()) {
        // Counting code points rather than bytes gives a two-byte "é" one star.
        label->SetText(_contentType == ContentType::Password ? std::string(CountUtf8CodePoints(_text), '*')
                                                             : _text);
    }
    if (Graphic* placeholder = _placeholder.Get()) {
        placeholder->SetEnabled(_text.empty());
    }
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    if (!IsSelected()) {
        Select(); // activates the field through OnSelect
    }
    // Select normally comes back here through OnSelect, and that inner call has then already taken
    // the focus and raised FocusGained. A field that was selected but deactivated skips Select and
    // gains focus below.
    if (_focused) {
        return;
    }
    _focused = true;
    _focusGained.Raise(this, _text);
    // A FocusGained handler may have deactivated the field, and the keyboard must not open after
    // that.
    if (!_readOnly && _focused) {
        if (platform::Platform* platform = platform::Platform::TryCurrent()) {
            platform->Keyboard().Open(this);
        }
    }
}

void InputField::DeactivateInputField() {
    if (!_focused) {
        return;
    }
    // Cleared before the event, so an EditEnded handler that deactivates again returns at once.
    _focused = false;
    if (platform::Platform* platform = platform::Platform::TryCurrent()) {
        platform->Keyboard().Close(this);
    }
    _editEnded.Raise(this, _text);
}

bool InputField::TypeText(std::string_view typed) {
    if (!_focused || _readOnly) {
        return false;
    }
    for (const Utf8CodePoint point : Utf8CodePoints(typed)) {
        // A handler may end the focus partway; the remaining input is then dropped, though the
        // call still returns true. Typing "ab" and a line feed into a single-line field raises
        // ValueChanged twice, then Submitted.
        if (!_focused) {
            break;
        }
        if (point.Value == U'\n' && !_multiLine) {
            Submit();
            continue;
        }
        // In place: a copy of the whole text per key made long texts slow to type.
        if (point.Value == U'\b') {
            // Nothing changes on an empty text, so no ValueChanged is raised.
            if (_text.empty()) {
                continue;
            }
            DropLastCodePoint(_text);
        } else {
            // Appends the original bytes instead of re-encoding the code point. The view must stay
            // valid while handlers run, and must not point into _text, which may reallocate here.
            _text.append(typed.substr(point.Offset, point.Length));
        }
        RefreshDisplay();
        _valueChanged.Raise(this, _text);
    }
    return true;
}

bool InputField::Submit() {
    if (!_focused) {
        return false;
    }
    _submitted.Raise(this, _text);
    return true;
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    _selectedEvent.Raise(this, _text);
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    // EditEnded comes before Deselected, mirroring OnSelect, where Selected comes before
    // FocusGained.
    DeactivateInputField();
    _deselectedEvent.Raise(this, _text);
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::OnEnable() {
    EnsureCaret();
    RefreshDisplay();
}

void InputField::OnDisable() {
    // Ends the edit before the base class reacts. Should that deselect the field, OnDeselect finds
    // no focus left and EditEnded is not raised twice.
    DeactivateInputField();
    Selectable::OnDisable();
}

scene::GameObject& InputField::CaretParent() const {
    scene::GameObject& field = GetGameObject();
    const Label* label = _textComponent.Get();
    // A label on the field's own object would put the caret outside the field, beside it, and a
    // label without a parent offers no place, so both cases use the field itself.
    if (label && &label->GetGameObject() != &field && label->GetGameObject().GetParent()) {
        return *label->GetGameObject().GetParent();
    }
    return field;
}

void InputField::EnsureCaret() {
    // Runs on every enable, so this keeps a re-enabled field to one caret.
    if (_caret) {
        return;
    }
    scene::GameObject& object = GetScene().CreateObject("Caret", &CaretParent());
    object.SetAsFirstSibling();
    object.AddComponent<RectTransform>().Stretch();
    SelectionCaret& caret = object.AddComponent<SelectionCaret>();
    _caret = &caret;
}

} // namespace engine::ui
