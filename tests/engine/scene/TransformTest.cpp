/*
 * Checks how local and world transforms convert into each other through a parent, what reparenting
 * preserves, and how Euler angles survive the trip through a quaternion. Expected values are
 * worked out by hand from a parent with a quarter turn and a scale of 2, so a wrong order of
 * scale, turn and shift gives a clearly different point. No frame is ever stepped, because
 * transform values are current as soon as they are set.
 */
#include "engine/scene/Transform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

using namespace engine;
using namespace engine::scene;

namespace {

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    // Each axis must be within the tolerance by itself; this is not a limit on the distance
    // between the points.
    if (glm::all(glm::epsilonEqual(actual, expected, tolerance))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

class TransformTest : public ::testing::Test {
protected:
    FrameLoop loop;
    Scene scene{loop};
};

} // namespace

TEST_F(TransformTest, WorldValuesComposeThroughTheParents) {
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = scene.CreateObject("child", &parent);
    // Scale, turn, then shift: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and moves by 10
    // to (12, 0, 0).
    child.GetTransform().SetLocalPosition({0, 0, 1});

    // Turning 90 degrees about Y takes +Z to +X.
    EXPECT_TRUE(Near(child.GetTransform().GetPosition(), {12, 0, 0}));
    EXPECT_TRUE(Near(child.GetTransform().Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.GetTransform().Right(), {0, 0, -1}));
    EXPECT_TRUE(Near(child.GetTransform().Up(), {0, 1, 0}));
    EXPECT_TRUE(Near(child.GetTransform().GetLossyScale(), {2, 2, 2}));

    // The way back: less the parent's position this is (0, 4, 0), which the turn about Y leaves
    // alone and the scale halves to (0, 2, 0).
    child.GetTransform().SetPosition({10, 4, 0});
    EXPECT_TRUE(Near(child.GetTransform().GetLocalPosition(), {0, 2, 0}));
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValuesAsAsked) {
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({5, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 2});

    GameObject& kept = scene.CreateObject("kept");
    kept.GetTransform().SetLocalPosition({1, 2, 3});
    // Keeping world values means rewriting the local ones; the local scale, for one, must become
    // 0.5 to cancel the parent's 2.
    kept.SetParent(&parent, true);
    EXPECT_TRUE(Near(kept.GetTransform().GetPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(kept.GetTransform().GetLossyScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(kept.GetTransform().GetEulerAngles(), {0, 0, 0}, 1e-3f));

    GameObject& local = scene.CreateObject("local");
    local.GetTransform().SetLocalPosition({1, 0, 0});
    // Local values stay, so the world position moves: (1, 0, 0) doubles to (2, 0, 0), turns about
    // Z to (0, 2, 0) and shifts to (5, 2, 0).
    local.SetParent(&parent, false);
    EXPECT_TRUE(Near(local.GetTransform().GetLocalPosition(), {1, 0, 0}));
    EXPECT_TRUE(Near(local.GetTransform().GetPosition(), {5, 2, 0}));
}

TEST(EulerAngles, ReadBackAsSetWithinZeroTo360) {
    const glm::vec3 cases[] = {{0, 0, 0},    {30, 0, 0},     {0, 45, 0}, {0, 0, 60},
                               {10, 20, 30}, {350, 200, 15}, {-30, 0, 0}};
    for (const auto& degrees : cases) {
        const glm::vec3 read = QuatToEulerDegrees(EulerDegreesToQuat(degrees));
        // Same rotation, whatever the representation.
        const glm::quat a = EulerDegreesToQuat(degrees);
        const glm::quat b = EulerDegreesToQuat(read);
        // A quaternion and its negative are the same rotation, so a dot product of -1 is as good
        // as 1.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(read[axis], 0.0f);
            EXPECT_LT(read[axis], 360.0f);
        }
    }
    EXPECT_TRUE(Near(QuatToEulerDegrees(EulerDegreesToQuat({10, 20, 30})), {10, 20, 30}, 1e-3f));
    // Negative angles come back a full turn higher, here 360 - 30 = 330.
    EXPECT_TRUE(Near(QuatToEulerDegrees(EulerDegreesToQuat({-30, 0, 0})), {330, 0, 0}, 1e-3f));
    // Z turns first: +X becomes +Y, which the turn about Y then leaves as it is.
    const glm::vec3 turned = EulerDegreesToQuat({0, 90, 90}) * glm::vec3(1, 0, 0);
    EXPECT_TRUE(Near(turned, {0, 1, 0}));
}
