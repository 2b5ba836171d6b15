/*
 * Checks the controls' rules about when they notify: on a real change of value, not when the same
 * value is set again, and not through the calls made to set a value quietly. Each test makes one
 * control on the fixture's canvas, subscribes to its event and collects what arrives, then
 * compares the whole list at the end, so a surplus notification fails as well as a missing one.
 * The graphic, fill or caption tied to a control has to follow its value even when no event is
 * raised.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

class ControlsTest : public uitest::UiTest {
protected:
    scene::GameObject& canvas = MakeCanvas("Canvas");

    template <class T> T& Make(const char* name) {
        // The rectangle gives the control a place under the canvas; position and size play no part
        // in these tests.
        return MakeRect(name, canvas, {0, 0}, {100, 100}).GetGameObject().template AddComponent<T>();
    }
};

} // namespace

TEST_F(ControlsTest, ToggleNotifiesOnlyRealChangesAndNotWhenSetWithoutNotify) {
    auto& toggle = Make<Toggle>("Sound");
    Image& check =
        MakeRect("Check", toggle.GetGameObject(), {0, 0}, {10, 10}).GetGameObject().AddComponent<Image>();
    // Applies the current state at once: the toggle is off, so the check mark is disabled.
    toggle.SetGraphic(&check);
    EXPECT_FALSE(check.IsEnabled());
    std::vector<bool> changes;
    toggle.ValueChanged().Subscribe([&](Toggle* sender, const bool& isOn) {
        EXPECT_EQ(sender, &toggle);
        changes.push_back(isOn);
    });

    toggle.SetIsOn(true);
    toggle.SetIsOn(true); // no change, no notification
    EXPECT_TRUE(check.IsEnabled());
    // Silent for subscribers, yet the check mark still goes off.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.IsEnabled());
    // Already off after the quiet change, so this raises nothing.
    toggle.SetIsOn(false);
    EXPECT_TRUE(toggle.Click());
    // The first true comes from SetIsOn, the second from the click, which turned the toggle from
    // off to on.
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));

    toggle.SetInteractable(false);
    EXPECT_FALSE(toggle.Click());
    toggle.SetInteractable(true);
    // The toggle's own flag is on again; now a group on a parent forbids interaction, and
    // IsInteractable takes both into account.
    canvas.AddComponent<CanvasGroup>().SetInteractable(false);
    EXPECT_FALSE(toggle.IsInteractable());
    EXPECT_FALSE(toggle.Click());
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ControlsTest, ButtonClickRequiresAnActiveEnabledInteractableButton) {
    auto& button = Make<Button>("Ok");
    int clicks = 0;
    button.Clicked().Subscribe([&](Button*, const EmptyArgs&) { ++clicks; });
    EXPECT_TRUE(button.Click());
    button.GetGameObject().SetActive(false);
    EXPECT_FALSE(button.Click());
    button.GetGameObject().SetActive(true);
    button.SetEnabled(false);
    EXPECT_FALSE(button.Click());
    button.SetEnabled(true);
    button.SetInteractable(false);
    EXPECT_FALSE(button.Click());
    button.Clicked().Raise(&button); // the event itself is raised regardless
    // One from the successful click and one from raising the event directly; the three refused
    // clicks add none.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, SliderClampsRoundsAndNotifiesOnChange) {
    auto& slider = Make<Slider>("Amount");
    RectTransform& fill = MakeRect("Fill", slider.GetGameObject(), {0, 0}, {0, 0});
    fill.SetAnchors({0, 0}, {1, 1});
    slider.SetFillRect(&fill);
    std::vector<float> changes;
    slider.ValueChanged().Subscribe([&](Slider*, const float& value) { changes.push_back(value); });

    slider.SetMaxValue(1000);
    slider.SetValue(250);
    EXPECT_FLOAT_EQ(slider.GetNormalizedValue(), 0.25f);
    // The fill shows the value through its right anchor, which sits at the normalized value: 250 /
    // 1000 = 0.25.
    EXPECT_EQ(fill.GetAnchorMax(), glm::vec2(0.25f, 1));
    slider.SetValue(5000);
    slider.SetValue(1000); // clamped to the same value: no notification
    slider.SetWholeNumbers(true);
    // With whole numbers on, 12.6 is rounded to 13, and subscribers get the rounded value.
    slider.SetValue(12.6f);
    // Moves the value without a trace in the list, so the next entry is 0.5 * 1000 = 500.
    slider.SetValueWithoutNotify(0);
    slider.SetNormalizedValue(0.5f);
    // Lowering the limit changes the value, so it notifies like any other change.
    slider.SetMaxValue(100); // re-clamps 500 to 100
    EXPECT_EQ(changes, (std::vector<float>{250, 1000, 13, 500, 100}));
}

TEST_F(ControlsTest, DropdownChoosesAmongItsOptionsAndShowsTheChoiceInItsCaption) {
    auto& dropdown = Make<Dropdown>("Emotion");
    Label& caption = MakeLabel("Caption", dropdown.GetGameObject(), "");
    dropdown.SetCaptionLabel(&caption);
    std::vector<int> changes;
    dropdown.ValueChanged().Subscribe([&](Dropdown*, const int& value) { changes.push_back(value); });

    EXPECT_EQ(dropdown.GetCaption(), "");
    dropdown.AddOptions(std::vector<std::string>{"Happy", "Sad", "Angry"});
    // The first option is shown as soon as there are options; the value was 0 already, so nothing
    // is notified.
    EXPECT_EQ(caption.GetText(), "Happy");
    dropdown.SetValue(2);
    dropdown.SetValue(9); // clamped to 2: no change
    EXPECT_EQ(caption.GetText(), "Angry");
    dropdown.SetValueWithoutNotify(1);
    EXPECT_EQ(dropdown.GetCaption(), "Sad");
    // Sets the value from 1 back to 0 without a notification: the list below holds just the 2.
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.GetValue(), 0);
    EXPECT_EQ(caption.GetText(), "");
    EXPECT_EQ(changes, std::vector<int>{2});
}
