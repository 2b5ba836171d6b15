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
    EventSystem events{scene};
    UiDriver driver{scene};
    scene::GameObject& chat = MakeCanvas("Chat", 0);
    scene::GameObject& popup = MakeCanvas("Popup", 10);
    scene::GameObject* transcript = nullptr;
    InputField* input = nullptr;
    int sent = 0;

    void SetUp() override {
        platform.Keyboard().SetOpenHeightPixels(800);
        scene::GameObject& header = MakeRect("Header", chat, {0, 1800}, {1080, 120}).GetGameObject();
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
        input->Submitted().Subscribe([this](InputField*, const std::string& text) { Send(text); });
        Button& send = MakeButton("Send", footer, "Send");
        send.Clicked().Subscribe([this](Button*, const EmptyArgs&) { Send(input->GetText()); });

        scene::GameObject& options = MakeRect("Options", chat, {0, 0}, {10, 10}).GetGameObject();
        options.AddComponent<CanvasGroup>().SetInteractable(false);
        MakeButton("Gift", options, "Gift");
        scene::GameObject& hidden = MakeRect("Hidden", chat, {0, 0}, {10, 10}).GetGameObject();
        MakeButton("Secret", hidden, "Secret");
        hidden.SetActive(false);

        auto& sound = MakeRect("Sound", popup, {0, 0}, {10, 10}).GetGameObject().AddComponent<Toggle>();
        MakeLabel("Label", sound.GetGameObject(), "Sound");
        sound.SetIsOn(true);
        auto& emotion = MakeRect("Emotion", popup, {0, 0}, {10, 10}).GetGameObject().AddComponent<Dropdown>();
        emotion.AddOptions(std::vector<std::string>{"Happy", "Sad"});
        emotion.SetCaptionLabel(&MakeLabel("Caption", emotion.GetGameObject(), ""));
        MakeRect("Volume", popup, {0, 0}, {10, 10}).GetGameObject().AddComponent<Slider>().SetValue(0.5f);
    }

    Button& MakeButton(const char* name, scene::GameObject& parent, const char* caption) {
        scene::GameObject& object = MakeRect(name, parent, {900, 0}, {180, 100}).GetGameObject();
        object.AddComponent<Image>();
        MakeLabel("Label", object, caption);
        return object.AddComponent<Button>();
    }

    void Send(const std::string& text) {
        if (text.empty()) {
            return;
        }
        ++sent;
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
    EXPECT_EQ(driver.DescribeScreen(), "label Chat/Header/Title \"Chat with Mira\"\n"
                                       "label Chat/Transcript/Bubble \"Hello there\"\n"
                                       "input Chat/Footer/Input \"\" placeholder \"Say something\"\n"
                                       "button Chat/Footer/Send \"Send\"\n"
                                       "button Chat/Options/Gift \"Gift\" disabled\n"
                                       "toggle Popup/Sound \"Sound\" on\n"
                                       "dropdown Popup/Emotion \"Happy\"\n"
                                       "slider Popup/Volume 0.5\n");
    EXPECT_EQ(driver.VisibleTexts(),
              (std::vector<std::string>{"Chat with Mira", "Hello there", "Say something", "Send", "Gift",
                                        "Sound", "Happy"}));
    EXPECT_EQ(InteractablePaths(),
              (std::vector<std::string>{"Chat/Footer/Input", "Chat/Footer/Send", "Popup/Sound",
                                        "Popup/Emotion", "Popup/Volume"}));

    // The pop-up sorts behind the chat once its order is lower.
    popup.GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(driver.VisibleTexts().front(), "Sound");
}

TEST_F(UiDriverTest, TypesSubmitsAndClicksLikeAPlayer) {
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

    driver.Type("Input", "again");
    driver.Submit("Input");
    EXPECT_EQ(sent, 2);
    EXPECT_TRUE(input->IsFocused()); // submitting keeps the focus
    const std::vector<std::string> texts = driver.VisibleTexts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.begin() + 4),
              (std::vector<std::string>{"Hello there", "You: hi there", "You: again"}));

    driver.SetToggle("Sound", false);
    driver.Choose("Emotion", "Sad");
    driver.SetSlider("Volume", 0.25f);
    EXPECT_NE(driver.DescribeScreen().find("toggle Popup/Sound \"Sound\" off\n"
                                           "dropdown Popup/Emotion \"Sad\"\n"
                                           "slider Popup/Volume 0.25\n"),
              std::string::npos);
    driver.Click("Popup/Sound/Label"); // a label names its control
    EXPECT_TRUE(driver.GetComponent<Toggle>("Sound").IsOn());
}

TEST_F(UiDriverTest, RefusesWhatAPlayerCouldNotDoAndSaysWhy) {
    EXPECT_EQ(ErrorOf([&] { driver.Click("Nope"); }), "No object `Nope`");
    EXPECT_EQ(ErrorOf([&] { driver.Click("Title"); }), "`Chat/Header/Title` is no control");
    EXPECT_EQ(ErrorOf([&] { driver.Click("Secret"); }), "`Chat/Hidden/Secret` is not active");
    EXPECT_EQ(ErrorOf([&] { driver.Click("Gift"); }),
              "`Chat/Options/Gift` is not interactable: the canvas group on `Chat/Options` is not");
    EXPECT_EQ(ErrorOf([&] { driver.Choose("Emotion", "Bored"); }),
              "`Popup/Emotion` has no option \"Bored\"; it has \"Happy\", \"Sad\"");
    EXPECT_EQ(ErrorOf([&] { driver.Type("Send", "x"); }), "`Chat/Footer/Send` is no input field");

    popup.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(driver.WhyNotClickable("Sound"),
              "`Popup/Sound` cannot be pressed: the canvas on `Popup` has no enabled raycaster");
    popup.GetComponent<GraphicRaycaster>()->SetEnabled(true);
    popup.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(driver.WhyNotClickable("Sound"), "`Popup/Sound` is blocked by the canvas group on `Popup`");

    input->SetReadOnly(true);
    EXPECT_EQ(ErrorOf([&] { driver.Type("Input", "x"); }), "`Chat/Footer/Input` is read-only");
    input->SetInteractable(false);
    EXPECT_EQ(ErrorOf([&] { driver.Type("Input", "x"); }), "`Chat/Footer/Input` is not interactable");
    EXPECT_EQ(sent, 0);
}

TEST_F(UiDriverTest, FindsByPathOrNamePreferringActiveObjects) {
    EXPECT_EQ(driver.Find("Chat/Footer/Send"), &driver.Get("Send"));
    EXPECT_EQ(driver.Find("Footer/Send"), nullptr); // paths start at a root
    EXPECT_EQ(UiDriver::PathOf(*driver.Find("Label")), "Chat/Footer/Send/Label");

    scene::GameObject& hiddenTwin = MakeRect("Twin", chat, {0, 0}, {1, 1}).GetGameObject();
    scene::GameObject& shownTwin = MakeRect("Twin", chat, {0, 0}, {1, 1}).GetGameObject();
    hiddenTwin.SetActive(false);
    EXPECT_EQ(driver.Find("Twin"), &shownTwin);
    shownTwin.SetActive(false);
    EXPECT_EQ(driver.Find("Chat/Twin"), &hiddenTwin);
}
