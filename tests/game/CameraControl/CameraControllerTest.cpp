/*
 * Runs the camera controller inside a real scene and checks which virtual camera object is active
 * for the current type. The fixture builds the rig and the main camera while the scene is loading;
 * a test then adds its virtual cameras and calls context.Run(), and after that the controller
 * answers lookups and switches. Activation changes at once, inside the call, while the brain's
 * live camera and pose are read after a loop.Step().
 */
#include "game/CameraControl/CameraController.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/di/SceneContext.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "game/CameraControl/CameraObjectInstance.h"
#include "game/CameraControl/CameraSettingsController.h"

#include <gtest/gtest.h>

#include <vector>

using game::CameraController;
using game::CameraObjectInstance;
using game::CameraType;

namespace {

class CameraBinds : public engine::di::IInstaller {
public:
    explicit CameraBinds(CameraController& controller) : _controller(controller) {}
    void InstallBindings(engine::di::Container& container) override {
        // Bound by instance, so the controller that gets injected is the very component the tests
        // hold a pointer to, not a second one made by the container.
        container.Bind<CameraController>().FromInstance(_controller);
        container.Bind<game::CameraSettingsController>();
    }

private:
    CameraController& _controller;
};

// A real camera with a brain, and virtual cameras that register themselves when the scene context runs.
class CameraControllerTest : public ::testing::Test {
protected:
    // Loading begins before the first object is created, and the constructor does not run the
    // context. That leaves each test room to add its cameras first, because they register during
    // context.Run().
    CameraControllerTest() {
        scene.BeginLoading();
        auto& rig = scene.CreateObject("Camera Rig");
        controller = &rig.AddComponent<CameraController>();
        auto& main = scene.CreateObject("Main Camera");
        camera = &main.AddComponent<engine::camera::Camera>(true);
        brain = &main.AddComponent<engine::camera::CameraBrain>();
        context.AddInstaller<CameraBinds>(*controller);
    }

    // Call this before context.Run(), or the camera misses registration. The instance gets a type
    // but no explicit virtual camera, so it has to use the one on its own object. The returned
    // reference lets tests compare cameras by address.
    engine::camera::VirtualCamera& AddCamera(const char* name, CameraType type, glm::vec3 position) {
        auto& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& virtualCamera = object.AddComponent<engine::camera::VirtualCamera>();
        object.AddComponent<CameraObjectInstance>().SetCameraType(type);
        return virtualCamera;
    }

    // Reads the object's own active flag. It says nothing about the brain, which takes up a newly
    // shown camera on a later step.
    static bool IsShown(const engine::camera::VirtualCamera& camera) {
        return camera.GetGameObject().IsActiveSelf();
    }

    // The order matters: the scene is built on the loop and the context on the scene, and
    // destruction runs the other way round. The three pointers are filled in by the constructor
    // body and own nothing.
    engine::FrameLoop loop;
    engine::scene::Scene scene{loop};
    engine::di::SceneContext context{scene};
    CameraController* controller = nullptr;
    engine::camera::Camera* camera = nullptr;
    engine::camera::CameraBrain* brain = nullptr;
};

} // namespace

TEST_F(CameraControllerTest, TheDefaultCameraIsLiveAsSoonAsItRegisters) {
    // The default camera is added second of three, so being live cannot come from being the first
    // one added.
    auto& top = AddCamera("TopHalf", CameraType::NpcTopHalf, {0, 5, 0});
    auto& room = AddCamera("Room", CameraType::Default, {0, 1, -5});
    auto& chat = AddCamera("Chat", CameraType::NpcChatView, {1, 1, -2});
    context.Run();

    EXPECT_EQ(controller->GetCurrentActiveCameraType(), CameraType::Default);
    EXPECT_TRUE(IsShown(room));
    EXPECT_FALSE(IsShown(top));
    EXPECT_FALSE(IsShown(chat));
    EXPECT_EQ(controller->GetCamera(CameraType::NpcTopHalf), &top);
    // None and a type that nobody registered both give null, so callers of GetCamera must be ready
    // for it.
    EXPECT_EQ(controller->GetCamera(CameraType::None), nullptr);
    EXPECT_EQ(controller->GetCamera(CameraType::DecorationEdit), nullptr);

    loop.Step();
    EXPECT_EQ(brain->GetLiveCamera(), &room);
    EXPECT_EQ(brain->GetTransform().GetPosition(), glm::vec3(0, 1, -5));
}

TEST_F(CameraControllerTest, SwitchingJumpsToTheNewCameraWithoutBlending) {
    auto& room = AddCamera("Room", CameraType::Default, {0, 1, -5});
    auto& chat = AddCamera("Chat", CameraType::NpcChatView, {1, 1, -2});
    context.Run();
    // This step makes Room live first. Without it the brain would have no earlier camera to blend
    // from, and the check for no blending would prove little.
    loop.Step();

    controller->SwitchActiveCamera(CameraType::NpcChatView);
    EXPECT_FALSE(IsShown(room));
    EXPECT_TRUE(IsShown(chat));
    loop.Step();
    EXPECT_EQ(brain->GetLiveCamera(), &chat);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->GetTransform().GetPosition(), glm::vec3(1, 1, -2));

    // A repeated switch must not hide the current camera, as a plain "hide the old, show the new"
    // could do when both are the same.
    controller->SwitchActiveCamera(CameraType::NpcChatView);
    EXPECT_TRUE(IsShown(chat)) << "switching to the current type changes nothing";
    EXPECT_FALSE(IsShown(room));
}

TEST_F(CameraControllerTest, ATypeWithoutACameraLeavesNoneLive) {
    auto& room = AddCamera("Room", CameraType::Default, {0, 1, -5});
    context.Run();

    // The type is taken over even though no camera has it: Room is hidden and DecorationEdit
    // becomes current. The repeat then covers the case where the current type has no camera to
    // show, and the last switch proves that the state can be left again.
    controller->SwitchActiveCamera(CameraType::DecorationEdit);
    EXPECT_FALSE(IsShown(room));
    EXPECT_EQ(controller->GetCurrentActiveCameraType(), CameraType::DecorationEdit);
    controller->SwitchActiveCamera(CameraType::DecorationEdit);
    EXPECT_FALSE(IsShown(room));

    controller->SwitchActiveCamera(CameraType::Default);
    EXPECT_TRUE(IsShown(room));
}

TEST_F(CameraControllerTest, ASecondCameraOfARegisteredTypeIsRefusedAndStaysHidden) {
    // The capture has to exist before context.Run(), since the errors are logged during
    // registration.
    engine::ScopedLogCapture capture;
    auto& first = AddCamera("Room", CameraType::Default, {0, 1, -5});
    auto& second = AddCamera("Room 2", CameraType::Default, {9, 9, 9});
    auto& top = AddCamera("TopHalf", CameraType::NpcTopHalf, {0, 5, 0});
    auto& top2 = AddCamera("TopHalf 2", CameraType::NpcTopHalf, {0, 6, 0});
    context.Run();

    // Comparing the whole list demands exactly one error for each refused camera, in the order in
    // which the cameras were added.
    EXPECT_EQ(capture->Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"CameraType `Default` is already registered!",
                                        "CameraType `NpcTopHalf` is already registered!"}));
    EXPECT_TRUE(IsShown(first));
    EXPECT_FALSE(IsShown(second));
    // A refused camera must stay hidden even when its type becomes the current one, so TopHalf is
    // shown and TopHalf 2 is not.
    controller->SwitchActiveCamera(CameraType::NpcTopHalf);
    EXPECT_TRUE(IsShown(top));
    EXPECT_FALSE(IsShown(top2));
    EXPECT_EQ(controller->GetCamera(CameraType::Default), &first);
}

TEST_F(CameraControllerTest, ACameraObjectMayNameAVirtualCameraElsewhere) {
    auto& holder = scene.CreateObject("Holder");
    auto& virtualObject = scene.CreateObject("Virtual", &holder);
    auto& virtualCamera = virtualObject.AddComponent<engine::camera::VirtualCamera>();
    auto& instance = holder.AddComponent<CameraObjectInstance>();
    instance.SetCameraType(CameraType::NpcCustomizationPreview);
    // The instance sits on the parent and points at a virtual camera on the child. The controller
    // must toggle the child, the owner of the virtual camera, and leave the holder active.
    instance.SetVirtualCamera(&virtualCamera);
    context.Run();

    EXPECT_FALSE(virtualObject.IsActiveSelf());
    EXPECT_TRUE(holder.IsActiveSelf());
    controller->SwitchActiveCamera(CameraType::NpcCustomizationPreview);
    EXPECT_TRUE(virtualObject.IsActiveSelf());
    EXPECT_EQ(instance.VCam(), &virtualCamera);
}

TEST_F(CameraControllerTest, CameraSettingsKeepTheRigLayerInTheMask) {
    context.Run();
    auto* settings = context.GetContainer().Resolve<game::CameraSettingsController>();
    const int rigBit = 1 << game::CameraSettingsController::CameraRigLayer;

    settings->SetCameraSettings({0b101});
    // The rig layer is added to the requested mask with a bitwise or: layers 0 and 2 from 0b101,
    // plus the rig bit.
    EXPECT_EQ(camera->GetCullingMask(), 0b101 | rigBit);
    settings->ResetCameraSettings();
    // Resetting gives a mask with bits 0 to 30 set, whatever was requested before.
    EXPECT_EQ(camera->GetCullingMask(), 0x7fffffff);
}
