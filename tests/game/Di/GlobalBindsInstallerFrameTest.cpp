/*
 * Checks, on the shared bindings fixture, that the camera controller comes from the scene
 * references and that the camera settings controller and the screen helper are each one shared
 * instance.
 */
#include "game/CameraControl/CameraController.h"
#include "game/CameraControl/CameraSettingsController.h"
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "tests/game/support/GameBindingsTest.h"

#include <gtest/gtest.h>

namespace {

class GlobalBindsInstallerFrameTest : public testsupport::GameBindingsTest {
protected:
    // Running in the constructor means that every test body starts with a container that can
    // already be resolved from.
    GlobalBindsInstallerFrameTest() { Run(); }
};

TEST_F(GlobalBindsInstallerFrameTest, TheCameraControllerIsTheSceneInstance) {
    EXPECT_EQ(container.Resolve<game::CameraController>(), sceneReferences.cameraController);
    auto* settingsController = container.Resolve<game::CameraSettingsController>();
    EXPECT_EQ(container.Resolve<game::CameraSettingsController>(), settingsController);
}

TEST_F(GlobalBindsInstallerFrameTest, TheFlowRulesAreOneSharedInstance) {
    auto* helper = container.Resolve<game::GameScreenHelper>();
    // Needed beside the next check, since two null results would also compare equal.
    EXPECT_NE(helper, nullptr);
    EXPECT_EQ(container.Resolve<game::GameScreenHelper>(), helper);
}

} // namespace
