/*
 * Checks the camera's projection against points worked out by hand, and how a brain picks and
 * blends virtual cameras. World points are projected to the viewport or the screen, and a screen
 * point is turned back into a ray that must meet the same world point. In the brain tests the
 * brain moves its own transform to follow the live virtual camera. That happens while the frame
 * loop is stepped, so a change to a virtual camera shows in the brain's position after the next
 * step.
 */
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::camera;
using namespace engine::scene;

namespace {

// Compares each component on its own within an absolute tolerance, since projection and blending
// leave small rounding errors.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    FrameLoop loop;
    Scene scene{loop};
};

TEST_F(CameraTest, ProjectsWithTheFieldOfViewAndAspect) {
    Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>(true);
    camera.SetFieldOfView(90.0f); // tan(45) = 1: the view spans +-z vertically, +-z*aspect across
    camera.SetPixelSize(1000, 500);

    ExpectNear(camera.WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    ExpectNear(camera.WorldToViewportPoint({0, 10, 10}), {0.5f, 1.0f, 10});
    // At depth 10 and aspect 2 the view reaches 10 down and 20 to the left, so this point is the
    // lower left corner.
    ExpectNear(camera.WorldToViewportPoint({-20, -10, 10}), {0.0f, 0.0f, 10});
    // 10 of 20 across and 5 of 10 up are both 0.75 in the viewport, which gives 750 of 1000 and
    // 375 of 500 pixels. The depth is passed on unscaled.
    ExpectNear(camera.WorldToScreenPoint({10, 5, 10}), {750, 375, 10});
    // The negative depth is how a caller can tell that a point lies behind the camera.
    EXPECT_LT(camera.WorldToViewportPoint({0, 0, -5}).z, 0.0f);

    const physics::Ray center = camera.ScreenPointToRay({500, 250});
    ExpectNear(center.Direction, {0, 0, 1});
    // The ray starts on the near plane, not at the camera's own position.
    ExpectNear(center.Origin, {0, 0, camera.GetNearClipPlane()});
}

TEST_F(CameraTest, ScreenRaysPassThroughWhatTheScreenPointShows) {
    Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>(true);
    camera.GetTransform().SetPosition({2, 3, -4});
    camera.GetTransform().SetEulerAngles({20, -35, 0});
    const glm::vec3 world(-1.5f, 0.5f, 6.0f);
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    const physics::Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
    // The distance along the ray to the point nearest to world, given a direction of length 1. The
    // ray passes through world if that nearest point is world itself.
    const float along = glm::dot(world - ray.Origin, ray.Direction);
    ExpectNear(ray.GetPoint(along), world, 1e-3f);

    GameObject& target = scene.CreateObject("target");
    target.GetTransform().SetPosition(world);
    target.AddComponent<physics::SphereCollider>();
    const auto hits = physics::RaycastAll(ray);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0].GetGameObject(), &target);
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // Created first but without the main flag, so it must not be chosen until the flag is set
    // below.
    Camera& other = scene.CreateObject("Other").AddComponent<Camera>();
    Camera& first = scene.CreateObject("First").AddComponent<Camera>(true);
    Camera& second = scene.CreateObject("Second").AddComponent<Camera>(true);
    EXPECT_EQ(Camera::Main(), &first);
    // Deactivating and destroying both take a camera out of the choice at once, without a frame
    // step.
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
    scene.DestroyImmediate(second.GetGameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
    other.SetMainCamera(true);
    EXPECT_EQ(Camera::Main(), &other);
    EXPECT_EQ(other.GetCullingMask(), Camera::EverythingMask);
    // The mask now holds layers 2 and 5 alone, so layer 0 is no longer shown.
    other.SetCullingMask(physics::LayerBit(2) | physics::LayerBit(5));
    EXPECT_TRUE(other.ShowsLayer(5));
    EXPECT_FALSE(other.ShowsLayer(0));
}

class CameraBrainTest : public CameraTest {
protected:
    CameraBrainTest() {
        brain = &scene.CreateObject("Main Camera").AddComponent<CameraBrain>();
        room = AddVirtual("Room", {0, 0, 0});
        edit = AddVirtual("Edit", {10, 0, 0});
        // Edit was added last and would win as the more recent camera, so it starts inactive and
        // leaves room live.
        edit->GetGameObject().SetActive(false);
    }

    // The scene owns the object and its component, so the returned pointer must not be deleted.
    VirtualCamera* AddVirtual(const char* name, glm::vec3 position) {
        GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return &object.AddComponent<VirtualCamera>();
    }

    glm::vec3 CameraPosition() { return brain->GetTransform().GetPosition(); }

    CameraBrain* brain = nullptr;
    VirtualCamera* room = nullptr;
    VirtualCamera* edit = nullptr;
};

TEST_F(CameraBrainTest, BlendsToANewlyActivatedCameraAndJumpsWhenDampingIsCancelled) {
    loop.Step(0.5f); // the brain's hook runs from the next frame
    loop.Step(0.5f);
    EXPECT_EQ(brain->GetLiveCamera(), room); // the first live camera is reached at once
    ExpectNear(CameraPosition(), {0, 0, 0});

    edit->GetGameObject().SetActive(true);
    // The blend starts in this step from where the camera stood. The step's own 0.5 s does not
    // count towards it, so the position has not moved yet.
    loop.Step(0.5f);
    EXPECT_EQ(brain->GetLiveCamera(), edit);
    EXPECT_TRUE(brain->IsBlending());
    ExpectNear(CameraPosition(), {0, 0, 0});
    loop.Step(1.0f); // halfway through the 2 s blend, eased
    ExpectNear(CameraPosition(), {5, 0, 0});
    loop.Step(1.0f);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {10, 0, 0});
    edit->GetTransform().SetPosition({12, 1, 0});
    loop.Step(0.5f);
    ExpectNear(CameraPosition(), {12, 1, 0}); // follows the live camera

    // Hide the edit camera, show the room camera without damping: a cut.
    edit->GetGameObject().SetActive(false);
    // Switching room off and on makes it newly activated, and CancelDamping turns the change that
    // follows into a jump.
    room->GetGameObject().SetActive(false);
    room->GetGameObject().SetActive(true);
    room->CancelDamping();
    loop.Step(0.5f);
    EXPECT_EQ(brain->GetLiveCamera(), room);
    EXPECT_FALSE(brain->IsBlending());
    // The request is used up by that one jump, so later changes blend again.
    EXPECT_FALSE(room->IsDampingCancelled());
    ExpectNear(CameraPosition(), {0, 0, 0});
}

TEST_F(CameraBrainTest, PriorityThenRecencyPicksTheLiveCamera) {
    // With no blend time a change of camera is complete in the step that finds it.
    brain->SetBlendSeconds(0.0f);
    edit->GetGameObject().SetActive(true);
    loop.StepFrames(2);
    EXPECT_EQ(brain->GetLiveCamera(), edit);
    // Edit won above as the later activated camera. Priority is compared before recency, so 11
    // puts room ahead although it was activated earlier.
    room->SetPriority(11);
    loop.Step();
    EXPECT_EQ(brain->GetLiveCamera(), room);
    room->GetGameObject().SetActive(false);
    edit->GetGameObject().SetActive(false);
    loop.Step();
    EXPECT_EQ(brain->GetLiveCamera(), nullptr);
    ExpectNear(CameraPosition(), {0, 0, 0}); // stays where it was
}

} // namespace
