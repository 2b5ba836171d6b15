/*
 * Runs the tutorial helper components, which glow, lock or hide interface objects depending on the
 * current step, against a controller holding one three-step tutorial. Each test builds its helpers
 * through Make, calls Begin to start the tutorial at S0, and calls Next to complete one step at a
 * time or checks the state in place. Helpers are built before Begin so that the first step update
 * reaches them. They find their step by tutorial id and optional step id, and tweens advance when
 * a test steps Loop.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/Tutorial/Tools/TutorialCircularGlowButtonOnStep.h"
#include "game/Tutorial/Tools/TutorialDisableButtonUntilStepCompleted.h"
#include "game/Tutorial/Tools/TutorialHideGameObjectUntilStep.h"
#include "game/Tutorial/Tools/TutorialSetCanvasGroupInteractStatusUntilStep.h"
#include "tests/game/Tutorial/TutorialTestScene.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Tutorial "t" with the steps S0 (id "first"), S1 (id "glow") and S2 (no id).
class TutorialToolsTest : public TutorialTest {
protected:
    // Start fills Controller, so it comes first, and the step ids are set before the controller
    // receives the tutorial. The tutorial does not run yet, which leaves each test room to add its
    // helpers.
    TutorialToolsTest() {
        Start();
        tutorial = &AddManualTutorial("t", 3);
        Step(*tutorial, 0).OptionalStepId = "first";
        Step(*tutorial, 1).OptionalStepId = "glow";
        Controller->SetTutorials({tutorial});
    }

    // Builds a helper from a one-off template so that author can fill its fields while the object
    // is being made, before the caller sees it. The counter gives a fresh template name per call
    // (Tool1, Tool2), so two helpers in one test do not share a registration. The author callback
    // may capture test locals by reference because the template is instantiated within this call.
    template <class T> T& Make(const std::function<void(engine::scene::GameObject&, T&)>& author) {
        const std::string name = "Tool" + std::to_string(++tools);
        Scene.Templates().Register(
            name, [author](engine::scene::GameObject& root) { author(root, root.AddComponent<T>()); });
        return *container.InstantiateTemplate(name).GetComponent<T>();
    }

    // Empty progress turns into the player data {}, so the tutorial counts as never played and
    // starts at S0.
    void Begin() { Fetch(Progress("")); }
    // Needs a running tutorial, since the index comes from the controller's current step.
    void Next() { Step(*tutorial, Controller->CurrentStepIndex()).Complete(); }

    game::TutorialStepsCollection* tutorial = nullptr;
    int tools = 0;
};

TEST_F(TutorialToolsTest, TheGlowPulsesWhileItsStepIsCurrentAndStopsAfter) {
    engine::ui::Image* image = nullptr;
    auto& glow =
        Make<game::TutorialCircularGlowButtonOnStep>([&](engine::scene::GameObject& root, auto& component) {
            component._tutorialId = "t";
            component._tutorialStepId = "glow";
            component._startSize = 1.0f;
            component._endSize = 2.0f;
            component._maxGlowAlpha = 0.8f;
            image = &root.GetScene().CreateObject("Glow", &root).AddComponent<engine::ui::Image>();
            component._glowImage = image;
        });
    // S0 is current after this and the glow belongs to S1, so the image must stay dark for one
    // more step.
    Begin();
    EXPECT_FALSE(image->IsEnabled());
    EXPECT_FALSE(glow.IsGlowing());

    Next();
    ASSERT_TRUE(glow.IsGlowing());
    EXPECT_TRUE(image->IsEnabled());
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0.0f);
    // Half a second into the 2 s growth from 1 to 2 gives a scale of 1 + 0.5 / 2 = 1.25.
    Loop.StepSeconds(0.5);
    // Faded in after 0.1 s; the scale grows linearly over 2 s.
    EXPECT_NEAR(image->GetAlpha(), 0.8f, 1e-4);
    EXPECT_NEAR(image->GetTransform().GetLocalScale().x, 1.25f, 0.02f);
    // The total is now 1.25 s, halfway through the fade-out, so the alpha lies strictly between 0
    // and 0.8.
    Loop.StepSeconds(0.75);
    // Fading out between 1 s and 1.5 s.
    EXPECT_GT(image->GetAlpha(), 0.0f);
    EXPECT_LT(image->GetAlpha(), 0.8f);
    // Another update of the same step does not restart the cycle.
    const float scale = image->GetTransform().GetLocalScale().x;
    Step(*tutorial, 1).TutorialVisibilityUpdatedEvent().Raise(&Step(*tutorial, 1), {});
    EXPECT_FLOAT_EQ(image->GetTransform().GetLocalScale().x, scale);
    // At 1.55 s the second cycle is 0.05 s old and the scale is near 1.025. Had the raised event
    // restarted the cycle at 1.25 s, the scale would be about 1.15 and miss the 0.04 tolerance.
    Loop.StepSeconds(0.3);
    // The next cycle started at 1.5 s, from the start size again.
    EXPECT_NEAR(image->GetTransform().GetLocalScale().x, 1.0f + 0.05f * 0.5f + 0.0f, 0.04f);

    Next();
    EXPECT_FALSE(glow.IsGlowing());
    EXPECT_FALSE(image->IsEnabled());
    // The fade is looked up by the image's Graphic base and the growth by its transform, so each
    // tween is checked on its own.
    EXPECT_FALSE(Tweens.IsTweening(static_cast<engine::ui::Graphic*>(image)));
    EXPECT_FALSE(Tweens.IsTweening(&image->GetTransform()));
    const float stopped = image->GetTransform().GetLocalScale().x;
    // This is longer than a whole 1.5 s cycle, so a tween left running would have moved the scale.
    Loop.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(image->GetTransform().GetLocalScale().x, stopped);
}

TEST_F(TutorialToolsTest, DisablingTheGlowHidesItAndEnablingShowsItAgain) {
    engine::ui::Image* image = nullptr;
    auto& glow =
        Make<game::TutorialCircularGlowButtonOnStep>([&](engine::scene::GameObject& root, auto& component) {
            component._tutorialId = "t";
            component._tutorialStepId = "first";
            image = &root.GetScene().CreateObject("Glow", &root).AddComponent<engine::ui::Image>();
            component._glowImage = image;
        });
    Begin();
    ASSERT_TRUE(glow.IsGlowing());
    glow.SetEnabled(false);
    EXPECT_FALSE(glow.IsGlowing());
    EXPECT_FALSE(image->IsEnabled());
    // No step changes here, so the glow has to pick up the already current step when it is
    // enabled.
    glow.SetEnabled(true);
    EXPECT_TRUE(glow.IsGlowing());
}

TEST_F(TutorialToolsTest, ButtonsWaitForTheStepToLieBehindAndCanvasGroupsForItToBeCurrent) {
    engine::ui::Button* named = nullptr;
    engine::ui::Button* untilEnd = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    Make<game::TutorialDisableButtonUntilStepCompleted>(
        [&](engine::scene::GameObject& root, auto& component) {
            component._tutorialId = "t";
            component._stepId = "glow";
            named = &root.AddComponent<engine::ui::Button>();
            named->SetInteractable(true);
            component._buttons = {named};
        });
    Make<game::TutorialDisableButtonUntilStepCompleted>(
        [&](engine::scene::GameObject& root, auto& component) {
            component._tutorialId = "t";
            // Without a step id this button waits for the end of the whole tutorial, while the one
            // above is released once S1 is behind.
            untilEnd = &root.AddComponent<engine::ui::Button>();
            component._buttons = {untilEnd};
        });
    Make<game::TutorialSetCanvasGroupInteractStatusUntilStep>(
        [&](engine::scene::GameObject& root, auto& component) {
            component._tutorialId = "t";
            component._tutorialStepId = "glow";
            group = &root.AddComponent<engine::ui::CanvasGroup>();
            component._canvasGroups = {group};
        });
    // The buttons keep their authored state until the first step update.
    EXPECT_TRUE(named->GetInteractable());

    Begin(); // S0
    EXPECT_FALSE(named->GetInteractable());
    EXPECT_FALSE(group->IsInteractable());
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.7f);
    Next(); // S1
    EXPECT_FALSE(named->GetInteractable());
    EXPECT_TRUE(group->IsInteractable());
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    Next(); // S2
    EXPECT_TRUE(named->GetInteractable());
    EXPECT_FALSE(untilEnd->GetInteractable());
    Next(); // ended
    EXPECT_TRUE(untilEnd->GetInteractable());
}

TEST_F(TutorialToolsTest, AnObjectStaysHiddenOnlyWhileItsTutorialRunsBeforeTheStep) {
    engine::scene::GameObject* target = nullptr;
    engine::scene::GameObject* other = nullptr;
    auto author = [&](const std::string& tutorialId, engine::scene::GameObject*& made) {
        // The pointer is captured by reference to hand the created object back to the test, while
        // the id is copied because the outer parameter is gone by the time the template runs.
        return [&made, tutorialId](engine::scene::GameObject& root,
                                   game::TutorialHideGameObjectUntilStep& component) {
            made = &root.GetScene().CreateObject("Target", &root);
            component._target = made;
            component._hideObjectConditions = {
                {tutorialId, "glow", game::TutorialHideObjectBehaviour::HideUntilStepReached}};
        };
    };
    Make<game::TutorialHideGameObjectUntilStep>(author("t", target));
    // The controller holds no tutorial with this id, so this target must stay visible throughout.
    Make<game::TutorialHideGameObjectUntilStep>(author("not-running", other));
    EXPECT_TRUE(target->IsActiveSelf());
    Begin();
    EXPECT_FALSE(target->IsActiveSelf());
    EXPECT_TRUE(other->IsActiveSelf());
    Next(); // S1: not passed yet
    EXPECT_FALSE(target->IsActiveSelf());
    Next(); // S2
    EXPECT_TRUE(target->IsActiveSelf());
}

} // namespace
