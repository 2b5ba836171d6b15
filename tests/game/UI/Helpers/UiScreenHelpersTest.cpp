/*
 * Checks helpers that fit the UI to the screen: a scale chosen from the screen's proportions,
 * anchors that follow the safe area, and an immediate rebuild of nested layouts. The first two
 * take their input from the fixture's Platform, whose screen size the tests set themselves. The
 * layout test compares positions before and after a change without stepping a frame in between.
 */
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/Helpers/AutoRefreshLayoutRecursiveOnEnable.h"
#include "game/UI/Helpers/LayoutHelper.h"
#include "game/UI/Helpers/SafeArea.h"
#include "game/UI/Helpers/UIScaleComponent.h"
#include "scene/UI/UiBuilders.h"

#include <gtest/gtest.h>

namespace {

class UiScreenHelpersTest : public ::testing::Test {
protected:
    UiScreenHelpersTest() {
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
    }

    engine::FrameLoop loop;
    engine::platform::Platform platform;
    engine::scene::Scene scene{loop};
    engine::scene::GameObject* canvas = nullptr;
};

} // namespace

TEST_F(UiScreenHelpersTest, TheScaleDropsOnScreensLessTallThanTheComparisonFactor) {
    struct Case {
        int width;
        int height;
        float expected;
    };
    // The scale drops when 1.5 times the width exceeds the height: 1536 gives 2304 > 2048, 1280
    // gives exactly 1920, and 1281 gives 1921.5 > 1920.
    const Case cases[] = {
        {1080, 1920, 1.0f}, // 1620 is not above 1920
        {1536, 2048, 0.8f},
        {1280, 1920, 1.0f}, // exactly 3:2 stays at the maximum
        {1281, 1920, 0.8f},
    };
    // One component serves all cases, so ScaleUI has to work from the current screen size at each
    // call.
    auto& scale = canvas->AddComponent<game::UIScaleComponent>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        platform.GetScreen().SetSize(c.width, c.height);
        EXPECT_EQ(scale.ScaleUI(), c.expected);
    }
}

TEST_F(UiScreenHelpersTest, TheSafeAreaSetsItsAnchorsToTheSafeAreaInScreenFractions) {
    platform.GetScreen().SetSize(1000, 2000);
    // Set before the component is added, because the anchors are read without a frame in between.
    // The minimum is 50/1000 and 100/2000, the maximum 950/1000 and 1900/2000.
    platform.GetScreen().SetSafeArea({50, 100, 900, 1800});
    engine::scene::GameObject& panel =
        scene::CreateRectChild(*canvas, "Panel", scene::RectPlacement::Stretch());
    panel.AddComponent<game::SafeArea>();
    auto* rect = panel.GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(rect->GetAnchorMin(), glm::vec2(0.05f, 0.05f));
    EXPECT_EQ(rect->GetAnchorMax(), glm::vec2(0.95f, 0.95f));
    EXPECT_EQ(rect->GetScreenRect(), (engine::ui::Rect{50, 100, 900, 1800}));
}

TEST_F(UiScreenHelpersTest, LayoutsAreRebuiltAtOnceWhenAskedAndWhenEnabled) {
    engine::scene::GameObject& list =
        scene::CreateRectChild(*canvas, "List", scene::RectPlacement::Centered({400, 600}));
    auto& group = list.AddComponent<engine::ui::VerticalLayoutGroup>();
    // The group must leave child heights alone, or the sizes set below would not move the second
    // child.
    group.SetChildControlHeight(false);
    group.SetChildForceExpandHeight(false);
    engine::scene::GameObject& first =
        scene::CreateRectChild(list, "First", scene::RectPlacement::Centered({400, 100}));
    engine::scene::GameObject& second =
        scene::CreateRectChild(list, "Second", scene::RectPlacement::Centered({400, 100}));
    auto secondTop = [&] {
        return second.GetComponent<engine::ui::RectTransform>()->GetScreenRect().Max().y;
    };
    // An ordinary frame lays the list out once and gives the baseline.
    loop.Step();
    const float before = secondTop();

    first.GetComponent<engine::ui::RectTransform>()->SetSizeDelta({400, 250});
    game::LayoutHelper::RefreshLayoutGroupsImmediateRecursive(
        *list.GetComponent<engine::ui::RectTransform>());
    // The first child grew by 250 - 100 = 150, and y points up, so the second one's top drops by
    // that much.
    EXPECT_EQ(secondTop(), before - 150) << "no frame was needed";

    list.SetActive(false);
    // Added while the list is inactive, so that enabling happens after the resize. The position
    // returning to the baseline then comes from SetActive alone.
    list.AddComponent<game::AutoRefreshLayoutRecursiveOnEnable>();
    first.GetComponent<engine::ui::RectTransform>()->SetSizeDelta({400, 100});
    list.SetActive(true);
    EXPECT_EQ(secondTop(), before);
}
