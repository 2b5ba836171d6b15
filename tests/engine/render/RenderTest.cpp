/*
 * Checks material sharing between renderers, the run time of particle systems and the stored
 * settings of an outline, using real components on real scene objects. The fixture's scene is
 * built on a frame loop that moves only when a test steps it, so the particle checks can count
 * exact half seconds. The material and outline checks take effect at once and need no step.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshOutline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::render;
using namespace engine::scene;

namespace {

class RenderTest : public ::testing::Test {
protected:
    // Comes before the scene, which is built from it and is therefore destroyed first.
    FrameLoop loop;
    Scene scene{loop};
};

TEST_F(RenderTest, GetMaterialGivesTheRendererItsOwnCopy) {
    auto eyes = std::make_shared<Material>("Eyes");
    eyes->SetMainTextureOffset({0.0f, 0.5f});
    Renderer& left = scene.CreateObject("Left").AddComponent<Renderer>();
    Renderer& right = scene.CreateObject("Right").AddComponent<Renderer>();
    left.SetSharedMaterials({eyes});
    right.SetSharedMaterial(eyes);

    auto own = left.GetMaterial();
    EXPECT_NE(own, eyes);
    EXPECT_EQ(own->GetName(), "Eyes (Instance)");
    EXPECT_EQ(own->GetMainTextureOffset(), glm::vec2(0.0f, 0.5f));
    own->SetMainTextureOffset({0.125f, 0.5f});
    EXPECT_EQ(left.GetMaterial(), own); // made once
    EXPECT_EQ(eyes->GetMainTextureOffset(), glm::vec2(0.0f, 0.5f));
    EXPECT_EQ(right.GetSharedMaterial(), eyes);

    // Shared changes reach every renderer still using the shared material.
    eyes->SetColor({1, 0, 0, 1});
    EXPECT_EQ(right.GetSharedMaterial()->GetColor(), glm::vec4(1, 0, 0, 1));
    // The copy was made while the colour was still white, so the red set on the original does not
    // reach it.
    EXPECT_EQ(own->GetColor(), glm::vec4(1));

    // Materials set on a renderer are used as they are.
    auto top = std::make_shared<Material>("Top");
    right.SetMaterial(top);
    EXPECT_EQ(right.GetMaterial(), top);
    // No copy was made here: a material given through SetMaterial already counts as the renderer's
    // own.
    EXPECT_TRUE(right.IsInstance(0));
    right.SetSharedMaterials({top, eyes});
    const auto both = right.GetMaterials();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1]->GetName(), "Eyes (Instance)");
    EXPECT_EQ(scene.CreateObject("Empty").AddComponent<Renderer>().GetMaterial(), nullptr);
}

TEST_F(RenderTest, ParticleSystemsRunForTheirDuration) {
    GameObject& object = scene.CreateObject("Hearts");
    // Inactive during setup, so playing starts only once the loop flag and the duration are in
    // place.
    object.SetActive(false);
    ParticleSystem& hearts = object.AddComponent<ParticleSystem>();
    hearts.SetLoop(false);
    hearts.SetDuration(2.0f);
    EXPECT_FALSE(hearts.IsPlaying());
    object.SetActive(true); // plays on awake
    EXPECT_TRUE(hearts.IsPlaying());
    // Three half-second steps make 1.5 of the 2 seconds; the fourth reaches 2.0 and ends the run.
    loop.StepFrames(3, 0.5f);
    EXPECT_TRUE(hearts.IsPlaying());
    loop.Step(0.5f);
    EXPECT_FALSE(hearts.IsPlaying());

    ParticleSystem& notes = scene.CreateObject("Notes").AddComponent<ParticleSystem>();
    notes.SetDuration(1.0f);
    // Looping was not switched off here, so the time wraps at each full second instead of
    // stopping.
    loop.StepFrames(4, 0.5f); // two whole runs
    EXPECT_TRUE(notes.IsPlaying());
    EXPECT_FLOAT_EQ(notes.GetTime(), 0.0f);
    notes.Stop();
    EXPECT_FALSE(notes.IsPlaying());
    notes.Play();
    notes.GetGameObject().SetActive(false);
    EXPECT_FALSE(notes.IsPlaying());
}

TEST_F(RenderTest, MeshOutlineKeepsItsSettings) {
    MeshOutline& outline = scene.CreateObject("Fridge").AddComponent<MeshOutline>();
    // A negative width is stored as zero.
    outline.SetWidth(-1.0f);
    EXPECT_EQ(outline.GetWidth(), 0.0f);
    outline.SetWidth(6.5f);
    outline.SetColor({1.0f, 0.92156863f, 0.015686275f, 1.0f});
    outline.SetMode(OutlineMode::VisibleOnly);
    outline.SetEnabled(false);
    EXPECT_EQ(outline.GetWidth(), 6.5f);
    EXPECT_EQ(outline.GetMode(), OutlineMode::VisibleOnly);
    EXPECT_FALSE(outline.IsActiveAndEnabled());
}

} // namespace
