/*
 * Drives an input field through focus, typing, submission and deactivation, and checks its text,
 * its events and the on-screen keyboard. The fixture wires one field to a text label and a
 * placeholder and records its events as strings in a shared log, so a test can compare both their
 * order and their number. Typing needs a focused field, so the typing tests activate it first.
 * Keyboard state is read from the test platform, which the field opens and closes.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Image.h"

#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Members are initialised in declaration order, and the later ones use the earlier: the canvas
// holds the field object, which holds the text area, which holds both labels. Keep that order when
// adding members.
class InputFieldTest : public uitest::UiTest {
protected:
    scene::GameObject& canvas = MakeCanvas("Canvas");
    scene::GameObject& fieldObject = MakeRect("Field", canvas, {0, 0}, {600, 80}).GetGameObject();
    scene::GameObject& textArea = MakeRect("TextArea", fieldObject, {0, 0}, {600, 80}).GetGameObject();
    Label& text = MakeLabel("Text", textArea, "");
    // Shown while the field is empty; its enabled state is what the tests read.
    Label& placeholder = MakeLabel("Placeholder", textArea, "Say something");
    InputField& field = fieldObject.AddComponent<InputField>();
    std::vector<std::string> log;

    void SetUp() override {
        // Sets the height the keyboard reports once a field opens it, so 900 can be checked later
        // without a real device.
        platform.Keyboard().SetOpenHeightPixels(900);
        field.SetTextComponent(&text);
        field.SetPlaceholder(&placeholder);
        field.ValueChanged().Subscribe(
            [this](InputField*, const std::string& t) { log.push_back("changed " + t); });
        field.Submitted().Subscribe(
            [this](InputField*, const std::string& t) { log.push_back("submit " + t); });
        field.EditEnded().Subscribe([this](InputField*, const std::string& t) { log.push_back("end " + t); });
        field.FocusGained().Subscribe([this](InputField*, const std::string&) { log.push_back("focus"); });
    }
    // The field ends its edit when it goes; let it go while the log is still there.
    void TearDown() override { scene.DestroyImmediate(canvas); }
};

} // namespace

TEST_F(InputFieldTest, TypingIntoASingleLineFieldSubmitsOnLineFeedAndKeepsTheFocus) {
    EXPECT_FALSE(field.TypeText("x")); // not focused
    field.ActivateInputField();
    EXPECT_TRUE(field.IsFocused());
    EXPECT_TRUE(field.IsSelected());
    EXPECT_TRUE(field.TypeText("hi\n!\b"));
    // Traced by character: h and i each report a change, the line feed submits "hi" without
    // entering the text, ! makes "hi!" and the backspace takes it off again.
    EXPECT_EQ(log, (std::vector<std::string>{"focus", "changed h", "changed hi", "submit hi", "changed hi!",
                                             "changed hi"}));
    EXPECT_TRUE(field.IsFocused());
    EXPECT_EQ(text.GetText(), "hi");
    EXPECT_FALSE(placeholder.IsEnabled());

    log.clear();
    EXPECT_TRUE(field.Submit());
    // Emptying the text silently still has to bring the placeholder back; the log then holds the
    // submit alone, with no "changed" entry.
    field.SetTextWithoutNotify("");
    EXPECT_TRUE(placeholder.IsEnabled());
    EXPECT_EQ(log, (std::vector<std::string>{"submit hi"}));
}

TEST_F(InputFieldTest, AMultiLineFieldTakesLineFeedsAsText) {
    field.SetMultiLine(true);
    field.ActivateInputField();
    field.TypeText("a\n");
    EXPECT_EQ(field.GetText(), "a\n");
    EXPECT_EQ(log.back(), "changed a\n");
}

TEST_F(InputFieldTest, ActivationOpensTheKeyboardAndDeactivationClosesIt) {
    platform::TouchKeyboard& keyboard = platform.Keyboard();
    field.ActivateInputField();
    EXPECT_TRUE(keyboard.IsVisible());
    EXPECT_EQ(keyboard.HeightPixels(), 900);
    EXPECT_EQ(keyboard.Owner(), &field);
    field.ActivateInputField(); // already focused: nothing more
    field.DeactivateInputField();
    EXPECT_FALSE(keyboard.IsVisible());
    EXPECT_FALSE(field.IsFocused());
    EXPECT_TRUE(field.IsSelected()); // deactivation keeps the selection
    // One "focus" proves that the second activation raised nothing. The text is empty, so the end
    // entry is just "end " with its trailing space.
    EXPECT_EQ(log, (std::vector<std::string>{"focus", "end "}));

    // A field deactivated after another took the keyboard leaves it open.
    InputField& other =
        MakeRect("Other", canvas, {0, 0}, {10, 10}).GetGameObject().AddComponent<InputField>();
    field.ActivateInputField();
    other.ActivateInputField();
    // Closing depends on ownership: the keyboard now belongs to the other field, so this
    // deactivation must not hide it.
    field.DeactivateInputField();
    EXPECT_TRUE(keyboard.IsVisible());
    EXPECT_EQ(keyboard.Owner(), &other);

    // Read-only fields focus without a keyboard and refuse typing.
    other.DeactivateInputField();
    field.SetReadOnly(true);
    field.ActivateInputField();
    EXPECT_TRUE(field.IsFocused());
    EXPECT_FALSE(keyboard.IsVisible());
    EXPECT_FALSE(field.TypeText("x"));

    // Not interactable or inactive: no focus.
    field.DeactivateInputField();
    field.SetInteractable(false);
    field.ActivateInputField();
    EXPECT_FALSE(field.IsFocused());
    field.SetInteractable(true);
    // Both flags are restored so that the field can focus and open the keyboard again; otherwise
    // the checks after deactivating the object would pass without testing anything.
    field.SetReadOnly(false);
    field.ActivateInputField();
    fieldObject.SetActive(false);
    EXPECT_FALSE(field.IsFocused());
    // Unlike plain deactivation, which keeps the selection, an inactive object loses focus and
    // selection together.
    EXPECT_FALSE(field.IsSelected());
    EXPECT_FALSE(keyboard.IsVisible());
}

TEST_F(InputFieldTest, PasswordFieldsShowOneStarPerCodePoint) {
    field.SetContentType(InputField::ContentType::Password);
    // The two escaped bytes are one code point in UTF-8, so five bytes make four stars. The s
    // after the second escape is not a hex digit, which ends the escape there.
    field.SetText("p\xC3\xA4ss");
    EXPECT_EQ(text.GetText(), "****");
    EXPECT_EQ(field.GetText(), "p\xC3\xA4ss");
}

TEST_F(InputFieldTest, TheCaretIsAHitTestableFirstChildOfTheTextArea) {
    SelectionCaret* caret = field.GetCaret();
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->GetGameObject().GetName(), "Caret");
    EXPECT_EQ(caret->GetGameObject().GetParent(), &textArea);
    // Index 0 although both labels were added to the text area earlier, so the caret is inserted
    // ahead of them rather than appended.
    EXPECT_EQ(caret->GetGameObject().GetSiblingIndex(), 0);
    EXPECT_TRUE(caret->GetRaycastTarget());
    EXPECT_EQ(fieldObject.GetComponentInChildren<SelectionCaret>(), caret);
    caret->SetRaycastTarget(false);
    // Switching the object off and on must reuse the existing caret; a second one would leave
    // pointers such as this one stale.
    fieldObject.SetActive(false);
    fieldObject.SetActive(true);
    EXPECT_EQ(field.GetCaret(), caret); // made once
}
