/*
 * Tests two helpers for a text input field: one switches whether the caret takes pointer hits, the
 * other colours the background by selection. The fixture builds one field and a button well away
 * from it, so that clicking the one or the other moves the selection. The helpers are added in the
 * tests and set up before they start or are enabled, since that is when they first apply their
 * settings.
 */
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/UI/Helpers/InputFieldCaretController.h"
#include "game/UI/Helpers/SwitchInputFieldColorOnSelection.h"
#include "scene/UI/UiBuilders.h"

#include <gtest/gtest.h>

namespace {

// The two colours only need to differ from each other and from the black written later in the
// test.
const glm::vec4 Selected{0.2f, 0.6f, 1.0f, 1.0f};
const glm::vec4 Deselected{0.9f, 0.9f, 0.9f, 1.0f};

class InputFieldHelpersTest : public ::testing::Test {
protected:
    InputFieldHelpersTest() {
        engine::scene::GameObject& canvas = scene.CreateObject("Canvas");
        scene::AddRect(canvas, scene::RectPlacement::Stretch());
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::GraphicRaycaster>();
        engine::scene::GameObject& object =
            scene::CreateRectChild(canvas, "Name", scene::RectPlacement::Centered({600, 100}));
        background = &object.AddComponent<engine::ui::Image>();
        field = &object.AddComponent<engine::ui::InputField>();
        field->SetTargetGraphic(background);
        field->SetTextComponent(&scene::CreateLabel(object, "Text", "", 40, scene::RectPlacement::Stretch()));
        // The field is 100 units tall and centred, covering -50 to 50. This button is centred at
        // -500 and covers -550 to -450, so a click on it cannot land on the field.
        scene::CreateButton(canvas, "Elsewhere", scene::RectPlacement::Centered({100, 100}, {0, -500}));
    }

    engine::FrameLoop loop;
    engine::platform::Platform platform;
    engine::scene::Scene scene{loop};
    engine::ui::EventSystem events{scene};
    engine::testing::UiDriver driver{scene};
    engine::ui::Image* background = nullptr;
    engine::ui::InputField* field = nullptr;
};

} // namespace

TEST_F(InputFieldHelpersTest, TheCaretControllerSwitchesTheCaretsHitTesting) {
    auto& controller = scene.CreateObject("Caret control").AddComponent<game::InputFieldCaretController>();
    controller.SetInputField(field);
    controller.SetStartDisabled(true);
    // The start setting takes effect in Start, which runs during this frame, so both setters have
    // to come before the step.
    loop.Step(); // Start
    ASSERT_NE(field->GetCaret(), nullptr);
    EXPECT_FALSE(field->GetCaret()->GetRaycastTarget());
    controller.EnableCaret();
    EXPECT_TRUE(field->GetCaret()->GetRaycastTarget());
    controller.DisableCaret();
    EXPECT_FALSE(field->GetCaret()->GetRaycastTarget());
}

TEST_F(InputFieldHelpersTest, TheFieldsBackgroundFollowsItsSelection) {
    // With the object inactive, adding the component does not enable it yet. The colours can then
    // be set before activation paints the background.
    field->GetGameObject().SetActive(false);
    auto& colours = field->GetGameObject().AddComponent<game::SwitchInputFieldColorOnSelection>();
    colours.SetSelectedColor(Selected);
    colours.SetDeselectedColor(Deselected);
    field->GetGameObject().SetActive(true);
    EXPECT_EQ(background->GetColor(), Deselected);

    driver.Click("Name");
    EXPECT_EQ(background->GetColor(), Selected);
    driver.Click("Elsewhere");
    EXPECT_EQ(background->GetColor(), Deselected);

    driver.Click("Name");
    // Black matches neither colour, so the check below passes only if enabling paints the
    // background anew. The field still has the selection from the last click, hence the selected
    // colour.
    background->SetColor({0, 0, 0, 1});
    colours.SetEnabled(false);
    colours.SetEnabled(true);
    EXPECT_EQ(background->GetColor(), Selected)
        << "when enabled the colour follows whether the field takes input";
}
