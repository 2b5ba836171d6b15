/*
 * Tests a driver that finds controls in a live UI, operates them as a player would and describes
 * the screen as text. The fixture builds a small chat with working handlers, so a click or a
 * submit runs through the event system into Send and shows up as a new bubble. Tests then read the
 * result from the driver's description, from the controls themselves or from counters. Actions the
 * UI would not allow raise an error whose text names the object by its full path and gives the
 * reason.
 */
#include "engine/testing/UiDriver.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include "../ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;
using engine::testing::UiDriver;
using engine::testing::UiDriverError;
using engine::testing::UiElement;

namespace {

// A small chat view: a title, a transcript, an input row with a send button, options behind a canvas
// group that is not interactable, a hidden panel, and a pop-up canvas in front with a toggle, a
// drop-down and a slider.
class UiDriverTest : public uitest::UiTest {
protected:
    // These members are initialised in the order they are declared, after the base class that
    // supplies the scene and MakeCanvas.
    EventSystem events{scene};
    UiDriver driver{scene};
    scene::GameObject& chat = MakeCanvas("Chat", 0);
    // The higher sorting order puts this canvas in front, and therefore after the chat in every
    // listing.
    scene::GameObject& popup = MakeCanvas("Popup", 10);
    scene::GameObject* transcript = nullptr;
    InputField* input = nullptr;
    // Counts the messages that were really sent; empty ones are not included.
    int sent = 0;

    void SetUp() override {
        platform.Keyboard().SetOpenHeightPixels(800);
        scene::GameObject& header = MakeRect("Header", chat, {0, 1800}, {1080, 120}).GetGameObject();
        // The tags check that listings show the text as displayed, "Chat with Mira", without
        // markup.
        MakeLabel("Title", header, "Chat with <i>Mira</i>");
        transcript = &MakeRect("Transcript", chat, {0, 200}, {1080, 1600}).GetGameObject();
        MakeLabel("Bubble", *transcript, "Hello there");

        scene::GameObject& footer = MakeRect("Footer", chat, {0, 0}, {1080, 200}).GetGameObject();
        scene::GameObject& inputObject = MakeRect("Input", footer, {0, 0}, {800, 100}).GetGameObject();
        inputObject.AddComponent<Image>();
        input = &inputObject.AddComponent<InputField>();
        scene::GameObject& area = MakeRect("TextArea", inputObject, {0, 0}, {800, 100}).GetGameObject();
        input->SetTextComponent(&MakeLabel("Text", area, ""));
        input->SetPlaceholder(&MakeLabel("Placeholder", area, "Say something"));
        // There are two ways to send: submitting the field passes its text along, while the button
        // below reads the text from the field when clicked.
        input->Submitted().Subscribe([this](InputField*, const std::string& text) { Send(text); });
        Button& send = MakeButton("Send", footer, "Send");
        send.Clicked().Subscribe([this](Button*, const EmptyArgs&) { Send(input->GetText()); });

        scene::GameObject& options = MakeRect("Options", chat, {0, 0}, {10, 10}).GetGameObject();
        // Everything below this group stays visible but cannot be used, so Gift is listed as
        // disabled.
        options.AddComponent<CanvasGroup>().SetInteractable(false);
        MakeButton("Gift", options, "Gift");
        scene::GameObject& hidden = MakeRect("Hidden", chat, {0, 0}, {10, 10}).GetGameObject();
        MakeButton("Secret", hidden, "Secret");
        // Takes Secret off the screen entirely: it appears in no listing, though the driver can
        // still find it.
        hidden.SetActive(false);

        auto& sound = MakeRect("Sound", popup, {0, 0}, {10, 10}).GetGameObject().AddComponent<Toggle>();
        MakeLabel("Label", sound.GetGameObject(), "Sound");
        sound.SetIsOn(true);
        auto& emotion = MakeRect("Emotion", popup, {0, 0}, {10, 10}).GetGameObject().AddComponent<Dropdown>();
        emotion.AddOptions(std::vector<std::string>{"Happy", "Sad"});
        // Handed over empty; the drop-down fills it with the selected option, which is "Happy" at
        // the start.
        emotion.SetCaptionLabel(&MakeLabel("Caption", emotion.GetGameObject(), ""));
        MakeRect("Volume", popup, {0, 0}, {10, 10}).GetGameObject().AddComponent<Slider>().SetValue(0.5f);
    }

    // The caption sits in a child object named "Label", so several objects share that name and a
    // lookup for it has to choose one.
    Button& MakeButton(const char* name, scene::GameObject& parent, const char* caption) {
        scene::GameObject& object = MakeRect(name, parent, {900, 0}, {180, 100}).GetGameObject();
        object.AddComponent<Image>();
        MakeLabel("Label", object, caption);
        return object.AddComponent<Button>();
    }

    void Send(const std::string& text) {
        // Lets a press on Send with an empty field pass without a trace, which some tests rely on.
        if (text.empty()) {
            return;
        }
        ++sent;
        // The bubble is made before the field is emptied, because the text may come straight from
        // that field. It goes under the transcript, so listings show it ahead of the footer.
        MakeLabel("Bubble", *transcript, "You: " + text);
        input->SetText("");
    }

    std::vector<std::string> InteractablePaths() const {
        std::vector<std::string> paths;
        for (const UiElement& element : driver.InteractableElements()) {
            paths.push_back(element.Path);
        }
        return paths;
    }
};

// Runs the action and returns the driver's message, or an empty string if nothing was thrown.
// Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const UiDriverError& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST_F(UiDriverTest, DescribesTheScreenInDisplayOrder) {
    // Labels that belong to a control are folded into its line, so the caption of Send and the
    // placeholder of Input get no line of their own.
    EXPECT_EQ(driver.DescribeScreen(), "label Chat/Header/Title \"Chat with Mira\"\n"
                                       "label Chat/Transcript/Bubble \"Hello there\"\n"
                                       "input Chat/Footer/Input \"\" placeholder \"Say something\"\n"
                                       "button Chat/Footer/Send \"Send\"\n"
                                       "button Chat/Options/Gift \"Gift\" disabled\n"
                                       "toggle Popup/Sound \"Sound\" on\n"
                                       "dropdown Popup/Emotion \"Happy\"\n"
                                       "slider Popup/Volume 0.5\n");
    // Gift is included because it can be seen; the list of interactable elements below leaves it
    // out.
    EXPECT_EQ(driver.VisibleTexts(),
              (std::vector<std::string>{"Chat with Mira", "Hello there", "Say something", "Send", "Gift",
                                        "Sound", "Happy"}));
    EXPECT_EQ(InteractablePaths(),
              (std::vector<std::string>{"Chat/Footer/Input", "Chat/Footer/Send", "Popup/Sound",
                                        "Popup/Emotion", "Popup/Volume"}));

    // The pop-up sorts behind the chat once its order is lower.
    popup.GetComponent<Canvas>()->SetSortingOrder(-1);
    // Both canvases keep their inner order, so the first text is now that of the first control in
    // the pop-up.
    EXPECT_EQ(driver.VisibleTexts().front(), "Sound");
}

TEST_F(UiDriverTest, TypesSubmitsAndClicksLikeAPlayer) {
    // A lone name is enough here; the driver finds the field at Chat/Footer/Input.
    driver.Type("Input", "hi there");
    EXPECT_TRUE(input->IsFocused());
    EXPECT_TRUE(platform.Keyboard().IsVisible());
    EXPECT_EQ(driver.DescribeScreen().find("input Chat/Footer/Input \"hi there\" focused\n") !=
                  std::string::npos,
              true);

    driver.Click("Chat/Footer/Send"); // the press moves the selection off the field
    EXPECT_EQ(sent, 1);
    EXPECT_FALSE(input->IsFocused());
    EXPECT_FALSE(platform.Keyboard().IsVisible());

    // The field was emptied by the first send, so this text stands alone and is not added to "hi
    // there".
    driver.Type("Input", "again");
    driver.Submit("Input");
    EXPECT_EQ(sent, 2);
    EXPECT_TRUE(input->IsFocused()); // submitting keeps the focus
    const std::vector<std::string> texts = driver.VisibleTexts();
    // Skips the title at index 0 and takes the three bubbles at 1 to 3; the texts of the footer
    // follow after them.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.begin() + 4),
              (std::vector<std::string>{"Hello there", "You: hi there", "You: again"}));

    driver.SetToggle("Sound", false);
    driver.Choose("Emotion", "Sad");
    driver.SetSlider("Volume", 0.25f);
    EXPECT_NE(driver.DescribeScreen().find("toggle Popup/Sound \"Sound\" off\n"
                                           "dropdown Popup/Emotion \"Sad\"\n"
                                           "slider Popup/Volume 0.25\n"),
              std::string::npos);
    // The press on the label reaches the toggle above it, which was set to off and so flips back
    // to on.
    driver.Click("Popup/Sound/Label"); // a label names its control
    EXPECT_TRUE(driver.GetComponent<Toggle>("Sound").IsOn());
}

TEST_F(UiDriverTest, RefusesWhatAPlayerCouldNotDoAndSaysWhy) {
    // These lookups use short names, yet each message about an existing object gives its full
    // path.
    EXPECT_EQ(ErrorOf([&] { driver.Click("Nope"); }), "No object `Nope`");
    EXPECT_EQ(ErrorOf([&] { driver.Click("Title"); }), "`Chat/Header/Title` is no control");
    // An inactive object is still found, so the message can state the real obstacle instead of
    // claiming that there is no such object.
    EXPECT_EQ(ErrorOf([&] { driver.Click("Secret"); }), "`Chat/Hidden/Secret` is not active");
    EXPECT_EQ(ErrorOf([&] { driver.Click("Gift"); }),
              "`Chat/Options/Gift` is not interactable: the canvas group on `Chat/Options` is not");
    // The refusal lists the available options, which tells the reader of a failed test what could
    // have been chosen.
    EXPECT_EQ(ErrorOf([&] { driver.Choose("Emotion", "Bored"); }),
              "`Popup/Emotion` has no option \"Bored\"; it has \"Happy\", \"Sad\"");
    EXPECT_EQ(ErrorOf([&] { driver.Type("Send", "x"); }), "`Chat/Footer/Send` is no input field");

    popup.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(driver.WhyNotClickable("Sound"),
              "`Popup/Sound` cannot be pressed: the canvas on `Popup` has no enabled raycaster");
    // Restored before the next obstacle is set up, so that each check has a single cause.
    popup.GetComponent<GraphicRaycaster>()->SetEnabled(true);
    popup.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(driver.WhyNotClickable("Sound"), "`Popup/Sound` is blocked by the canvas group on `Popup`");

    input->SetReadOnly(true);
    EXPECT_EQ(ErrorOf([&] { driver.Type("Input", "x"); }), "`Chat/Footer/Input` is read-only");
    // The field is still read-only here, yet the message speaks of interactability: that check
    // comes first.
    input->SetInteractable(false);
    EXPECT_EQ(ErrorOf([&] { driver.Type("Input", "x"); }), "`Chat/Footer/Input` is not interactable");
    // None of the refused actions got as far as sending anything.
    EXPECT_EQ(sent, 0);
}

TEST_F(UiDriverTest, FindsByPathOrNamePreferringActiveObjects) {
    EXPECT_EQ(driver.Find("Chat/Footer/Send"), &driver.Get("Send"));
    EXPECT_EQ(driver.Find("Footer/Send"), nullptr); // paths start at a root
    // Several objects are called "Label"; the first active one in display order belongs to Send.
    EXPECT_EQ(UiDriver::PathOf(*driver.Find("Label")), "Chat/Footer/Send/Label");

    scene::GameObject& hiddenTwin = MakeRect("Twin", chat, {0, 0}, {1, 1}).GetGameObject();
    scene::GameObject& shownTwin = MakeRect("Twin", chat, {0, 0}, {1, 1}).GetGameObject();
    // The inactive twin comes first among the siblings, so finding the second one proves that
    // active objects are preferred over order.
    hiddenTwin.SetActive(false);
    EXPECT_EQ(driver.Find("Twin"), &shownTwin);
    // With no active match left, the lookup falls back to the first inactive one.
    shownTwin.SetActive(false);
    EXPECT_EQ(driver.Find("Chat/Twin"), &hiddenTwin);
}

TEST_F(UiDriverTest, TheNthOfANameIsReachedAndItsPathSaysWhichItIs) {
    scene::GameObject& slots = MakeRect("Slots", chat, {0, 0}, {1080, 300}).GetGameObject();
    Button& chat1 = MakeButton("Slot", slots, "Chat time");
    Button& story = MakeButton("Slot", slots, "Story Time");
    int pressed = 0;
    story.Clicked().Subscribe([&](Button*, const EmptyArgs&) { ++pressed; });

    EXPECT_EQ(driver.Find("Chat/Slots/Slot"), &chat1.GetGameObject()) << "without an index, the first";
    // Indices count from zero among siblings of the same name, so [1] is the second slot.
    EXPECT_EQ(driver.Find("Chat/Slots/Slot[1]"), &story.GetGameObject());
    EXPECT_EQ(driver.Find("Slot[1]"), &story.GetGameObject()) << "a lone name takes the index too";
    EXPECT_EQ(driver.Find("Chat/Slots/Slot[0]/Label"), chat1.GetGameObject().FindChild("Label"));
    EXPECT_EQ(driver.Find("Chat/Slots/Slot[2]"), nullptr);
    EXPECT_EQ(UiDriver::PathOf(chat1.GetGameObject()), "Chat/Slots/Slot");
    // The index is written wherever it is needed, even in the middle of a path. The first of a
    // name goes without one.
    EXPECT_EQ(UiDriver::PathOf(*story.GetGameObject().FindChild("Label")), "Chat/Slots/Slot[1]/Label");
    EXPECT_NE(driver.DescribeScreen().find("button Chat/Slots/Slot \"Chat time\"\n"
                                           "button Chat/Slots/Slot[1] \"Story Time\"\n"),
              std::string::npos);

    // A path printed by PathOf can be given back to the driver and leads to the same button.
    driver.Click(UiDriver::PathOf(story.GetGameObject()));
    EXPECT_EQ(pressed, 1);
    chat1.GetGameObject().SetActive(false);
    // A bare name prefers an active object, so it now leads to the second slot. An index counts
    // inactive siblings too, so [0] still means the first.
    EXPECT_EQ(driver.Find("Chat/Slots/Slot"), &story.GetGameObject()) << "the active one of the name";
    EXPECT_EQ(driver.Find("Chat/Slots/Slot[0]"), &chat1.GetGameObject()) << "the index holds";
}

TEST_F(UiDriverTest, AButtonIsPressedByItsCaptionAndAnIconButtonGoesByItsName) {
    scene::GameObject& back = MakeRect("BackButton", chat, {0, 0}, {100, 100}).GetGameObject();
    // This button gets no label, so the listing shows the object's name in place of a caption.
    back.AddComponent<Image>();
    Button& icon = back.AddComponent<Button>();
    int backs = 0;
    icon.Clicked().Subscribe([&](Button*, const EmptyArgs&) { ++backs; });
    Button& story = MakeButton("ActivityButton", chat, "Story Time");
    int stories = 0;
    story.Clicked().Subscribe([&](Button*, const EmptyArgs&) { ++stories; });

    EXPECT_NE(driver.DescribeScreen().find("button Chat/BackButton \"BackButton\"\n"), std::string::npos);
    // No object has this name, so the driver goes on to search the captions.
    driver.Click("Story Time");
    EXPECT_EQ(stories, 1);
    driver.Click("Send"); // a name wins over a caption
    // The press does reach the button, but the field is empty and Send ignores empty text.
    EXPECT_EQ(sent, 0);
    driver.Click("BackButton");
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(ErrorOf([&] { driver.Click("Gift"); }),
              "`Chat/Options/Gift` is not interactable: the canvas group on `Chat/Options` is not");
    EXPECT_EQ(ErrorOf([&] { driver.Click("Story time"); }), "No object `Story time`")
        << "captions match exactly";
}

TEST_F(UiDriverTest, ClearEmptiesAFieldAtOnce) {
    std::vector<std::string> changes;
    input->ValueChanged().Subscribe([&](InputField*, const std::string& text) { changes.push_back(text); });
    // Typing reports a change per character, "h", "he" and so on, which makes five. Clear adds a
    // single change straight to the empty text instead of deleting letter by letter.
    driver.Type("Input", "hello");
    driver.Clear("Input");
    EXPECT_EQ(input->GetText(), "");
    EXPECT_EQ(changes.back(), "");
    EXPECT_EQ(changes.size(), 6u) << "five typed characters, one clearing";
    // Typing works as usual after a clear, and nothing of "hello" comes back.
    driver.Type("Input", "bye");
    EXPECT_EQ(input->GetText(), "bye");
    input->SetReadOnly(true);
    EXPECT_EQ(ErrorOf([&] { driver.Clear("Input"); }), "`Chat/Footer/Input` is read-only");
}

TEST_F(UiDriverTest, TextsAndNamesArePrintedSafelyForATerminal) {
    // Mixes the cases that need different treatment: control characters, quotes, a backslash, a
    // line break of two characters, a control character encoded in two bytes, a byte that is not
    // valid UTF-8, and an ordinary accented letter.
    MakeLabel("Reply", *transcript, "\x1b[31mred\x1b[0m \"hi\" \\ \x7f\ttab\r\n\xC2\x85 \xFF caf\xC3\xA9");
    // Object names reach the output as well, through the printed paths, so they are escaped in the
    // same way.
    MakeRect("Odd\x1b[2J", chat, {0, 0}, {10, 10}).GetGameObject().AddComponent<Label>().SetText("x");
    const std::string screen = driver.DescribeScreen();
    EXPECT_NE(
        screen.find("label Chat/Transcript/Reply "
                    "\"\\x1b[31mred\\x1b[0m \\\"hi\\\" \\\\ \\x7f\\ttab\\n\\u0085 \\xff caf\xC3\xA9\"\n"),
        std::string::npos)
        << screen;
    EXPECT_NE(screen.find("label Chat/Odd\\x1b[2J \"x\"\n"), std::string::npos) << screen;
    // Looks through the whole description, so neither texts nor paths may carry a raw escape byte.
    EXPECT_EQ(screen.find('\x1b'), std::string::npos);
}
