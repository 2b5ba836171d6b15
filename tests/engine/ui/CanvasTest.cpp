/*
 * Checks how nested canvases settle their sorting order and visibility, and how canvas groups
 * combine along an object's parents. The tests build small hierarchies in the fixture's scene,
 * change settings on the components and read the results back from the objects below them. Those
 * results follow a change at once, except in the test that simulates a refused override, which
 * depends on frames and steps the loop.
 */
#include "engine/ui/Canvas.h"

#include "engine/async/Delay.h"
#include "engine/async/Task.h"
#include "engine/ui/CanvasGroup.h"

#include "UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

class CanvasTest : public uitest::UiTest {};

} // namespace

TEST_F(CanvasTest, NestedCanvasesSortWithTheNearestOverridingOrRootCanvas) {
    scene::GameObject& root = MakeCanvas("Root", 3);
    scene::GameObject& view = MakeCanvas("View", 0, &root);
    scene::GameObject& inner = MakeCanvas("Inner", 0, &view);
    Canvas& viewCanvas = *view.GetComponent<Canvas>();
    Canvas& innerCanvas = *inner.GetComponent<Canvas>();

    EXPECT_TRUE(root.GetComponent<Canvas>()->IsRootCanvas());
    EXPECT_FALSE(viewCanvas.IsRootCanvas());
    EXPECT_EQ(&innerCanvas.GetRootCanvas(), root.GetComponent<Canvas>());
    // Neither View nor Inner overrides sorting, so the order comes from the root.
    EXPECT_EQ(innerCanvas.GetEffectiveSortingOrder(), 3);

    viewCanvas.SetSortingOrder(7);
    viewCanvas.SetOverrideSorting(true);
    // View now overrides, and Inner, which still does not, takes 7 from it rather than 3 from the
    // root.
    EXPECT_EQ(innerCanvas.GetEffectiveSortingOrder(), 7);
    EXPECT_EQ(&innerCanvas.GetSortingCanvas(), &viewCanvas);
}

TEST_F(CanvasTest, DisabledCanvasHidesEverythingBelowIt) {
    scene::GameObject& root = MakeCanvas("Root");
    scene::GameObject& view = MakeCanvas("View", 0, &root);
    Label& label = MakeLabel("Text", view, "Hi");
    EXPECT_TRUE(label.IsVisible());
    root.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(label.IsVisible());
    root.GetComponent<Canvas>()->SetEnabled(true);
    // The root is enabled again, so it is the nested canvas alone that hides the label here.
    view.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(label.IsVisible());
}

TEST_F(CanvasTest, SimulatedNewCanvasRefusesOverrideSortingInTheFrameItWasAdded) {
    scene::GameObject& root = MakeCanvas("Root");
    scene::GameObject& item = scene.CreateObject("Item", &root);
    item.AddComponent<RectTransform>();
    // Puts the object in an earlier frame, so that the canvas is the only new thing when it is
    // added below.
    loop.Step();

    {
        // Without the simulation the setting holds at once.
        Canvas& canvas = item.AddComponent<Canvas>();
        canvas.SetOverrideSorting(true);
        EXPECT_TRUE(canvas.GetOverrideSorting());
        // Makes room for another canvas, which again counts as newly added.
        item.RemoveComponent(canvas);
    }

    // The refusal lasts as long as this object, here to the end of the test.
    Canvas::ScopedNewCanvasOverrideRefusal refusal;
    Canvas& canvas = item.AddComponent<Canvas>();
    // The confirmation loop a highlight runs: set, wait a frame, until the setting holds.
    int attempts = 0;
    // StartTask runs the body up to its first wait at once, so the first attempt is made before
    // the next step.
    Task<void> confirm = StartTask([&]() -> Task<void> {
        while (!canvas.GetOverrideSorting()) {
            ++attempts;
            canvas.SetOverrideSorting(true);
            canvas.SetSortingOrder(51);
            co_await NextFrame();
        }
    });
    EXPECT_FALSE(canvas.GetOverrideSorting()); // refused in its first frame
    EXPECT_EQ(attempts, 1);
    loop.Step();
    EXPECT_TRUE(canvas.GetOverrideSorting()); // the second attempt, in the next frame, holds
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(canvas.GetEffectiveSortingOrder(), 51);
    // The task looks at the setting only when it resumes, so it needs one more frame to see that
    // the second attempt held and to finish.
    loop.Step();
    EXPECT_TRUE(confirm.IsCompleted());

    // Root canvases are never refused, and turning override off always works.
    Canvas& rootCanvas = *root.GetComponent<Canvas>();
    scene::GameObject& other = MakeCanvas("Other");
    // This canvas was also added in the current frame with the refusal in force, but it has no
    // canvas above it.
    other.GetComponent<Canvas>()->SetOverrideSorting(true);
    EXPECT_TRUE(other.GetComponent<Canvas>()->GetOverrideSorting());
    canvas.SetOverrideSorting(false);
    EXPECT_FALSE(canvas.GetOverrideSorting());
    // Without the override the canvas's own 51 no longer counts.
    EXPECT_EQ(canvas.GetEffectiveSortingOrder(), rootCanvas.GetSortingOrder());
}

TEST_F(CanvasTest, CanvasGroupsCombineDownTheHierarchyUntilOneIgnoresItsParents) {
    scene::GameObject& root = MakeCanvas("Root");
    scene::GameObject& panel = scene.CreateObject("Panel", &root);
    scene::GameObject& inner = scene.CreateObject("Inner", &panel);
    scene::GameObject& leaf = scene.CreateObject("Leaf", &inner);
    auto& outer = root.AddComponent<CanvasGroup>();
    outer.SetAlpha(0.5f);
    outer.SetInteractable(false);
    auto& middle = panel.AddComponent<CanvasGroup>();
    middle.SetAlpha(0.5f);
    middle.SetBlocksRaycasts(false);

    // The alphas multiply down the parents: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.25f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
    // The blocker is the group that keeps the leaf from being hit, the one with its raycasts
    // switched off.
    EXPECT_EQ(CanvasGroup::FindRaycastBlocker(leaf), &middle);

    auto& own = inner.AddComponent<CanvasGroup>();
    // Cuts off both groups above, so the leaf is governed by this one alone: its alpha, and
    // neither the root's interaction ban nor the panel's raycast setting.
    own.SetIgnoreParentGroups(true);
    own.SetAlpha(2.0f); // clamped
    EXPECT_FLOAT_EQ(own.GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 1.0f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(leaf));

    own.SetEnabled(false); // a disabled group counts as absent
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.25f);
}
