/*
 * Tests RaycastAll against colliders placed in a real scene. Each test adds objects through the
 * fixture, casts a ray that mostly runs from the origin along +Z, and compares the names of the
 * hit objects in the order returned. Default shapes reach 0.5 from their centre, which is where
 * the expected distances come from. No step of the frame loop is run, so changes to transforms,
 * layers and enabled flags must show in the very next cast.
 */
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::physics;
using namespace engine::scene;

namespace {

class RaycastTest : public ::testing::Test {
protected:
    // Returns the collider; its object is reached through GetGameObject(). The component is added
    // last, so it starts out with its position and layer in place.
    template <class T> T& Add(const std::string& name, glm::vec3 position, int layer = 0) {
        GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object.AddComponent<T>();
    }

    std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const auto& hit : hits) {
            names.push_back(hit.GetGameObject().GetName());
        }
        return names;
    }

    FrameLoop loop;
    // Built from `loop`, so it must stay declared after it; members are destroyed in reverse
    // order, which lets the scene go first.
    Scene scene{loop};
    const Ray forward{glm::vec3(0.0f), glm::vec3(0, 0, 1)};
};

TEST_F(RaycastTest, HitsComeNearestFirstAndHonourTheLayerMask) {
    Add<SphereCollider>("far sphere", {0, 0, 10});
    Add<BoxCollider>("near box", {0, 0, 5}, 3);
    Add<BoxCollider>("farthest box", {0, 0, 20});
    Add<SphereCollider>("aside", {3, 0, 10});

    const auto hits = RaycastAll(forward);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"near box", "far sphere", "farthest box"}));
    ASSERT_EQ(hits.size(), 3u);
    // The near face of the box is at 5 - 0.5 = 4.5, and the sphere's surface at 10 - 0.5 = 9.5.
    EXPECT_FLOAT_EQ(hits[0].Distance, 4.5f);
    EXPECT_EQ(hits[0].Normal, glm::vec3(0, 0, -1));
    EXPECT_FLOAT_EQ(hits[1].Distance, 9.5f);
    EXPECT_NEAR(hits[1].Point.z, 9.5f, 1e-5f);

    EXPECT_EQ(Names(RaycastAll(forward, INFINITY, LayerBit(0))),
              (std::vector<std::string>{"far sphere", "farthest box"}));
    EXPECT_EQ(Names(RaycastAll(forward, INFINITY, LayerBit(3) | LayerBit(5))),
              (std::vector<std::string>{"near box"}));
    EXPECT_TRUE(RaycastAll(forward, INFINITY, 0).empty());
    // The limit applies to the surface and not to the centre: 9.5 is within 10, but the last box
    // begins at 19.5.
    EXPECT_EQ(Names(RaycastAll(forward, 10.0f)), (std::vector<std::string>{"near box", "far sphere"}));
    EXPECT_TRUE(RaycastAll(Ray({0, 0, 0}, {0, 0, -1})).empty());
}

TEST_F(RaycastTest, OnlyEnabledCollidersOnActiveObjectsTakePart) {
    auto& box = Add<BoxCollider>("box", {0, 0, 5});
    auto& sphere = Add<SphereCollider>("sphere", {0, 0, 8});
    box.SetEnabled(false);
    EXPECT_EQ(Names(RaycastAll(forward)), (std::vector<std::string>{"sphere"}));
    sphere.GetGameObject().SetActive(false);
    EXPECT_TRUE(RaycastAll(forward).empty());
    box.SetEnabled(true);
    scene.DestroyImmediate(sphere.GetGameObject());
    EXPECT_EQ(Names(RaycastAll(forward)), (std::vector<std::string>{"box"}));
}

TEST_F(RaycastTest, ShapesFollowTheirTransform) {
    // A 2-unit cube turned 45 degrees about Y presents an edge at 30 - sqrt(2).
    auto& box = Add<BoxCollider>("box", {0, 0, 30});
    box.GetTransform().SetLocalScale({2, 2, 2});
    box.GetTransform().SetEulerAngles({0, 45, 0});
    // A sphere of radius 0.5 under a parent scaled by 4: radius 2.
    auto& sphere = Add<SphereCollider>("sphere", {0, 0, 0});
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetLocalScale({1, 4, 1});
    sphere.GetGameObject().SetParent(&parent, false);
    // Moved after the child was attached, so the sphere has to follow its parent.
    parent.GetTransform().SetPosition({0, 0, 12});
    sphere.SetCenter({0, 0, 0.25f}); // Z is not scaled: the centre is at 12.25

    const auto hits = RaycastAll(forward);
    ASSERT_EQ(hits.size(), 2u);
    // The radius takes the largest axis scale, 0.5 * 4 = 2, so the hit is at 10.25.
    EXPECT_NEAR(hits[0].Distance, 12.25f - 2.0f, 1e-4f);
    EXPECT_NEAR(hits[1].Distance, 30.0f - std::sqrt(2.0f), 1e-4f);
    // The ray meets an edge, where either face may supply the normal, so only the size of x is
    // fixed.
    EXPECT_NEAR(std::abs(hits[1].Normal.x), std::sqrt(0.5f), 1e-4f);
}

TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotHitIt) {
    auto& room = Add<BoxCollider>("room", {0, 0, 0});
    // The walls are 10 away on each side, and the far one must not be reported either.
    room.SetSize({20, 20, 20});
    Add<SphereCollider>("inside sphere", {0, 0, 0}).SetRadius(3);
    Add<SphereCollider>("ball", {0, 0, 6});
    EXPECT_EQ(Names(RaycastAll(forward)), (std::vector<std::string>{"ball"}));
}

// All three surfaces start at 4.5, so distance cannot order them and the order of adding decides.
TEST_F(RaycastTest, EqualDistancesKeepTheOrderOfEnabling) {
    Add<BoxCollider>("first", {0, 0, 5});
    Add<SphereCollider>("second", {0, 0, 5});
    Add<BoxCollider>("third", {0, 0, 5});
    EXPECT_EQ(Names(RaycastAll(forward)), (std::vector<std::string>{"first", "second", "third"}));
}

} // namespace
