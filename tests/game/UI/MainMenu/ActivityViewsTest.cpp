/*
 * Builds the activities screen and the chat's activity indicator from their scene templates and
 * plays through them with simulated clicks and stepped frames. The fixture registers two
 * activities and binds the services before it creates either view, because the views take their
 * services from the container. Both views and the assertions work on the same Activities object,
 * so pressing a slot can be checked in the service and in the indicator alike.
 */
#include "engine/di/Container.h"
#include "engine/platform/Platform.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/MainMenu/ActivitiesServices.h"
#include "game/UI/MainMenu/ActivitiesView.h"
#include "scene/Activities/ActivityTemplates.h"
#include "tests/game/support/CompanionServices.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

using namespace testsupport;

namespace {

// The description and sprite name follow from the arguments, so a test can predict them: "riddles"
// and "Riddle Time" give "About Riddle Time" and "Icon_riddles".
std::shared_ptr<const game::ActivityTemplate> MakeActivity(std::string id, std::string name) {
    auto activity = std::make_shared<game::ActivityTemplate>();
    activity->ActivityId = std::move(id);
    activity->ActivityName = std::move(name);
    // Reads the stored field, because the name parameter has already been moved from.
    activity->ActivityDescription = "About " + activity->ActivityName;
    activity->PreviewImage = "Icon_" + activity->ActivityId;
    activity->ActivityType = game::ActivityType::Chat;
    return activity;
}

// The activities screen and the chat's indicator on one canvas, with the activity services of the fixture.
class ActivityViewsTest : public CompanionServicesTest {
protected:
    ActivityViewsTest() {
        ActivityList.RegisterActivityTemplates(
            {MakeActivity("riddles", "Riddle Time"), MakeActivity("story_time", "Story Time")});
        Activities.OnInjected();
        container.Bind<game::ActivitiesServices>().FromInstance(Activities);
        container.Bind<game::ActivitiesProvider>().FromInstance(ActivityList);
        container.SetScene(&Content.Scene);
        container.Run();
        scene::RegisterActivityTemplates(Content.Scene.Templates());

        canvas = &Content.Scene.CreateObject("Screen");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::GraphicRaycaster>();
        view = container.InstantiateTemplate(scene::ActivitiesViewTemplate, canvas)
                   .GetComponent<game::ActivitiesView>();
        container.InstantiateTemplate(scene::ActivityIndicatorTemplate, canvas);
        Loop.Step(); // the view starts and makes its slots
    }

    engine::platform::Platform platform;
    RecordingMixpanel Mixpanel;
    game::ActivitiesProvider ActivityList;
    // Built from ActivityList and Mixpanel, so it has to stay declared after both.
    game::ActivitiesServices Activities{ActivityList, Selection, Mixpanel};
    engine::di::Container container{&Loop};
    engine::scene::GameObject* canvas = nullptr;
    game::ActivitiesView* view = nullptr;
    engine::testing::UiDriver ui{Content.Scene};
};

TEST_F(ActivityViewsTest, OneSlotPerActivityInListOrder) {
    ASSERT_EQ(view->GetSlots().size(), 2u);
    // A superset is enough here, as the screen may show texts besides those of the slots.
    const auto texts = ui.VisibleTexts();
    EXPECT_THAT(texts, ::testing::IsSupersetOf({"Riddle Time", "About Riddle Time", "Story Time"}));
    EXPECT_EQ(view->GetSlots()[0]->GetActivityTemplate()->ActivityId, "riddles");
    auto* preview =
        view->GetSlots()[1]->GetGameObject().FindChild("Preview")->GetComponent<engine::ui::Image>();
    ASSERT_NE(preview->GetSprite(), nullptr);
    EXPECT_EQ(preview->GetSprite()->Name, "Icon_story_time");
}

TEST_F(ActivityViewsTest, ASlotCanBePressedOnlyAfterItsDelayAndStartsItsActivity) {
    // This path leads to the first slot, which is why the click below starts "riddles".
    const std::string slot = "Screen/ActivitiesView/Content/ActivitySlot";
    EXPECT_NE(ui.WhyNotClickable(slot), "");
    // The two waits bracket the delay: the slot still refuses after 0.3 seconds and accepts after
    // 0.6 in total, advancing 0.1 seconds a frame.
    Loop.StepSeconds(0.3, 0.1f);
    EXPECT_NE(ui.WhyNotClickable(slot), "");
    Loop.StepSeconds(0.3, 0.1f);
    ASSERT_EQ(ui.WhyNotClickable(slot), "");

    EXPECT_FALSE(ui.Find("Screen/ActivityIndicator/Indicator")->IsActiveInHierarchy());
    ui.Click(slot);
    EXPECT_EQ(Activities.CurrentActivityId(), "riddles");
    EXPECT_TRUE(ui.Find("Screen/ActivityIndicator/Indicator")->IsActiveInHierarchy());
    EXPECT_EQ(ui.GetComponent<engine::ui::Label>("Screen/ActivityIndicator/Indicator/Name").GetText(),
              "Riddle Time");

    // Closing the indicator ends the activity in the service too, and having no current activity
    // reads as an empty id.
    ui.Click("Screen/ActivityIndicator/Indicator/Close");
    EXPECT_EQ(Activities.CurrentActivityId(), "");
    EXPECT_FALSE(ui.Find("Screen/ActivityIndicator/Indicator")->IsActiveInHierarchy());
}

TEST_F(ActivityViewsTest, ShowingTheScreenAgainRestartsTheDelay) {
    Loop.StepSeconds(1.0, 0.1f);
    auto& slotObject = view->GetSlots()[1]->GetGameObject();
    // No frame passes between hiding, showing and the next check, so the slot must be blocked
    // again by the showing itself. The full second stepped before had already opened it.
    view->GetGameObject().SetActive(false);
    view->GetGameObject().SetActive(true);
    EXPECT_NE(ui.WhyNotClickable(engine::testing::UiDriver::PathOf(slotObject)), "");
    Loop.StepSeconds(0.6, 0.1f);
    EXPECT_EQ(ui.WhyNotClickable(engine::testing::UiDriver::PathOf(slotObject)), "");
}

} // namespace
