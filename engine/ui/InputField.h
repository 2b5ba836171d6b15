#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <string_view>

namespace engine::ui {

// The text cursor of an input field: a graphic on the child object "Caret" that the field makes when it
// is first enabled, as the first child of the text label's parent (of the field without a label; it moves
// when the label is set), stretched over its parent. Its RaycastTarget is the caret's hit-test flag.
class SelectionCaret : public Graphic {};

// A text entry.
//
// Focus: a focused field takes typing. ActivateInputField focuses an enabled, active, interactable field
// at once: it selects the field (Selected), raises FocusGained and, unless the field is read-only,
// opens the on-screen keyboard of the current platform (when there is one). DeactivateInputField ends
// the focus: it closes the keyboard if this field opened it, then raises EditEnded; the field stays
// selected. Selecting the field (a press, Select) activates it; deselecting it (a press elsewhere,
// another selection, disabling) deactivates it and raises Deselected. A click on a selected but
// deactivated field activates it again.
//
// Text: SetText raises ValueChanged when the text changes; SetTextWithoutNotify does not. TypeText
// is typing on a keyboard: only while focused and not read-only, each code point is appended and
// ValueChanged raised after each one; a line feed is appended in a multi-line field and submits a
// single-line field instead; a backspace ('\b') removes the last code point. Submit (the keyboard's
// submit key) raises Submitted with the text while the field is focused; the field stays focused.
//
// Display: the text label (optional) shows the text, or one '*' per code point with Password content;
// the placeholder graphic (optional) is enabled exactly while the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, Password };

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    Label* GetTextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Label* label);
    Graphic* GetPlaceholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    // The caret, once the field has been enabled; nullptr before.
    SelectionCaret* GetCaret() const { return _caret.Get(); }

    bool GetReadOnly() const { return _readOnly; }
    void SetReadOnly(bool readOnly) { _readOnly = readOnly; }
    bool GetMultiLine() const { return _multiLine; }
    void SetMultiLine(bool multiLine) { _multiLine = multiLine; }
    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type);

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Returns false (and changes nothing) when the field is not focused or is read-only.
    bool TypeText(std::string_view typed);
    // Returns false when the field is not focused.
    bool Submit();

    Event<std::string, InputField>& ValueChanged() { return _valueChanged; }
    Event<std::string, InputField>& Submitted() { return _submitted; }
    Event<std::string, InputField>& EditEnded() { return _editEnded; }
    Event<std::string, InputField>& Selected() { return _selectedEvent; }
    Event<std::string, InputField>& Deselected() { return _deselectedEvent; }
    Event<std::string, InputField>& FocusGained() { return _focusGained; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(std::string text, bool notify);
    void RefreshDisplay();
    void EnsureCaret();
    scene::GameObject& CaretParent() const;

    std::string _text;
    bool _readOnly = false;
    bool _multiLine = false;
    bool _focused = false;
    ContentType _contentType = ContentType::Standard;
    scene::Handle<Label> _textComponent;
    scene::Handle<Graphic> _placeholder;
    scene::Handle<SelectionCaret> _caret;
    Event<std::string, InputField> _valueChanged;
    Event<std::string, InputField> _submitted;
    Event<std::string, InputField> _editEnded;
    Event<std::string, InputField> _selectedEvent;
    Event<std::string, InputField> _deselectedEvent;
    Event<std::string, InputField> _focusGained;
};

} // namespace engine::ui
