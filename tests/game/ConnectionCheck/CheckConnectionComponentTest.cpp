/*
 * Runs the start-up connection check inside the UI root template on a simulated device. Each case
 * sets the device's reachability, instantiates the root, steps the frame loop and then looks
 * objects up by name to see what the check left behind: nothing when there is a network, an
 * offline pop-up when there is none.
 */
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/EventSystem.h"
#include "scene/UiFrameTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::platform::NetworkReachability;

namespace {

// The UI root, whose ConnectionCheck child runs the start-up check.
class CheckConnectionComponentTest : public ::testing::TestWithParam<NetworkReachability> {
protected:
    CheckConnectionComponentTest() { scene::RegisterUiFrameTemplates(scene.Templates()); }

    // The order matters: the scene is built on the loop, and the event system and driver on the
    // scene, so each must be declared after what it uses.
    engine::FrameLoop loop;
    engine::platform::Platform platform;
    engine::scene::Scene scene{loop};
    engine::ui::EventSystem events{scene};
    engine::testing::UiDriver driver{scene};
};

} // namespace

TEST_P(CheckConnectionComponentTest, WithANetworkTheCheckRemovesItself) {
    // Set before the root exists, so the check cannot read another value first.
    platform.Device().Reachability = GetParam();
    scene.Instantiate(scene::UiRootTemplateName);
    ASSERT_NE(driver.Find("ConnectionCheck"), nullptr);
    loop.StepFrames(2);
    EXPECT_EQ(driver.Find("ConnectionCheck"), nullptr);
    EXPECT_EQ(driver.Find("ErrorPopUp"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Reachable, CheckConnectionComponentTest,
                         ::testing::Values(NetworkReachability::Carrier, NetworkReachability::Local));

TEST_F(CheckConnectionComponentTest, WithoutANetworkTheOfflinePopUpShowsWithoutTryAgainUntilClosed) {
    platform.Device().Reachability = NetworkReachability::None;
    scene.Instantiate(scene::UiRootTemplateName);
    loop.StepFrames(2);
    ASSERT_NE(driver.Find("UiRoot/PopUps/ErrorPopUp"), nullptr);
    EXPECT_EQ(
        driver.VisibleTexts(),
        (std::vector<std::string>{"No Internet Connection",
                                  "Please check your internet connection and restart the game.", "Close"}));
    // An empty answer means clickable, so any reason text proves the button cannot be pressed.
    EXPECT_NE(driver.WhyNotClickable("TryAgainButton"), "");
    loop.StepFrames(10);
    EXPECT_NE(driver.Find("ErrorPopUp"), nullptr) << "nothing checks again";
    driver.Click("CloseButton");
    loop.Step();
    EXPECT_EQ(driver.Find("ErrorPopUp"), nullptr);
}
