/*
 * Exercises the eye blink of a face and the fade, removal and camera-facing of a particle on a
 * hand-stepped frame loop. The fixture binds the tweens, runs the container and registers small
 * templates built in code. Each test instantiates a template through the container, advances the
 * loop in fixed frames and reads the material offset, sprite colour, object lifetime or
 * orientation that results.
 */
#include "engine/di/Container.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/NpcVisual/NpcFaceAnimator.h"
#include "game/NpcVisual/NpcModel.h"
#include "game/NpcVisual/NpcParticle.h"
#include "game/NpcVisual/VennockNpcSpriteParticle.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Doubles as the tolerance of the blink checks, since a change shows only at a frame boundary:
// 0.175 s is 10.5 frames, so the eyes are seen to reopen after 10 or 11.
constexpr float Frame = 1.0f / 60.0f;

class NpcFaceAndParticlesTest : public ::testing::Test {
protected:
    NpcFaceAndParticlesTest() {
        container.Bind<engine::TweenManager>().FromInstance(tweens);
        container.SetScene(&scene);
        container.Run();
        scene.Templates().Register("Face", [](engine::scene::GameObject& root) {
            auto& blinking =
                root.GetScene().CreateObject("BlinkingEyes", &root).AddComponent<engine::render::Renderer>();
            auto material = std::make_shared<engine::render::Material>("Mat_BlinkingEyes");
            // The vertical part is not zero, so the blink test can tell whether closing the eyes
            // moves only the horizontal offset.
            material->SetMainTextureOffset(glm::vec2(0.0f, 0.5f));
            blinking.SetSharedMaterial(material);
            auto& model = root.AddComponent<game::NpcModel>();
            model.SetFaceRenderers(nullptr, &blinking, nullptr);
            root.AddComponent<game::NpcFaceAnimator>().SetNpcModel(&model);
        });
        for (bool loop : {true, false}) {
            // The builder runs later, at instantiation, so it captures loop by value; a reference
            // would outlive the loop variable.
            scene.Templates().Register(loop ? "Looping" : "Once", [loop](engine::scene::GameObject& root) {
                auto& system = root.AddComponent<engine::render::ParticleSystem>();
                system.SetLoop(loop);
                // Differs from the 0.5 s set below, so a test can tell which delay applies: the
                // system's run for "Once", the particle's own for "Looping".
                system.SetDuration(2.0f);
                engine::scene::GameObject& spriteObject = root.GetScene().CreateObject("Sprite", &root);
                auto& sprite = spriteObject.AddComponent<engine::render::SpriteRenderer>();
                // An alpha below 1 separates fading in to the sprite's own colour from fading in
                // to full opacity.
                sprite.SetColor(glm::vec4(1.0f, 0.5f, 0.5f, 0.8f));
                auto& fade = spriteObject.AddComponent<game::VennockNpcSpriteParticle>();
                fade.SetSpriteRenderer(&sprite);
                auto& particle = root.AddComponent<game::NpcParticle>();
                particle.PreDestroyDuration = 0.5f;
                particle.SetSubParticles({&fade});
            });
        }
    }

    glm::vec2 EyeOffset(engine::scene::GameObject& face) {
        return face.GetComponent<game::NpcModel>()->BlinkingEyeMaterial()->GetMainTextureOffset();
    }

    // Comes first because the three members below are constructed with it; reverse destruction
    // then keeps it alive until they are gone.
    engine::FrameLoop loop;
    engine::TweenManager tweens{loop};
    engine::scene::Scene scene{loop};
    engine::di::Container container{&loop};
};

TEST_F(NpcFaceAndParticlesTest, TheEyesCloseFourToEightSecondsAfterTheModelIsMadeForAFewFrames) {
    // A fixed seed makes the random delays repeat from run to run, while five models sample more
    // than one of them.
    engine::Random::SetSeed(3);
    for (int model = 0; model < 5; ++model) {
        SCOPED_TRACE(model);
        engine::scene::GameObject& face = container.InstantiateTemplate("Face");
        auto& animator = *face.GetComponent<game::NpcFaceAnimator>();
        const double created = loop.Time().Time();
        const double firstBlink = animator.NextBlinkTime() - created;
        EXPECT_GE(firstBlink, 4.0);
        EXPECT_LE(firstBlink, 8.0);

        ASSERT_TRUE(loop.StepUntil([&] { return animator.IsBlinking(); }, 600, Frame));
        EXPECT_NEAR(loop.Time().Time() - created, firstBlink, Frame + 1e-9);
        EXPECT_EQ(EyeOffset(face), glm::vec2(0.125f, 0.5f)) << "the closed eyes, the vertical offset kept";
        const double closed = loop.Time().Time();
        ASSERT_TRUE(loop.StepUntil([&] { return !animator.IsBlinking(); }, 60, Frame));
        EXPECT_NEAR(loop.Time().Time() - closed, 0.175, Frame + 1e-9);
        EXPECT_EQ(EyeOffset(face), glm::vec2(0.0f, 0.5f));
        const double reopened = animator.NextBlinkTime() - loop.Time().Time();
        EXPECT_GE(reopened, 4.0);
        EXPECT_LE(reopened, 8.0);
        scene.DestroyImmediate(face);
    }
}

TEST_F(NpcFaceAndParticlesTest, AParticleThatDoesNotLoopGoesAfterItsRunALoopingOneStays) {
    engine::scene::GameObject& once = container.InstantiateTemplate("Once");
    engine::scene::GameObject& looping = container.InstantiateTemplate("Looping");
    engine::scene::Handle<engine::scene::GameObject> onceHandle = &once;
    auto* sprite = once.FindChild("Sprite")->GetComponent<engine::render::SpriteRenderer>();
    EXPECT_TRUE(sprite->IsEnabled()) << "initialised with its particle";
    EXPECT_TRUE(once.GetComponent<game::NpcParticle>()->IsDestroyScheduled());
    EXPECT_EQ(once.GetComponent<game::NpcParticle>()->PreDestroyDuration, 2.0f) << "the run replaces 0.5 s";

    // The two steps straddle the 2 s run: 1.9 s leaves the particle fading, 2.1 s must find it
    // gone.
    loop.StepSeconds(1.9, Frame);
    EXPECT_TRUE(onceHandle.IsAlive());
    EXPECT_LT(sprite->GetColor().a, 0.8f) << "fading out";
    loop.StepSeconds(0.2, Frame);
    EXPECT_FALSE(onceHandle.IsAlive());

    engine::scene::Handle<engine::scene::GameObject> loopingHandle = &looping;
    loop.StepSeconds(10, Frame);
    ASSERT_TRUE(loopingHandle.IsAlive());
    auto& particle = *looping.GetComponent<game::NpcParticle>();
    EXPECT_FALSE(particle.IsDestroyScheduled());
    EXPECT_NEAR(looping.FindChild("Sprite")->GetComponent<engine::render::SpriteRenderer>()->GetColor().a,
                0.8f, 1e-5f)
        << "faded in to its own colour";

    // The second request comes before any frame passes and must change nothing: the object is
    // still there after 0.45 s and gone by 0.55 s, either side of the 0.5 s that the looping
    // particle kept.
    particle.DestroyParticle(true);
    particle.DestroyParticle(true);
    EXPECT_FALSE(looping.GetComponent<engine::render::ParticleSystem>()->IsPlaying());
    loop.StepSeconds(0.45, Frame);
    EXPECT_TRUE(loopingHandle.IsAlive());
    loop.StepSeconds(0.1, Frame);
    EXPECT_FALSE(loopingHandle.IsAlive()) << "one removal, after 0.5 s";
}

TEST_F(NpcFaceAndParticlesTest, AParticleTurnsAwayFromTheCameraToFaceIt) {
    engine::scene::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.AddComponent<engine::camera::Camera>(true);
    cameraObject.GetTransform().SetEulerAngles(glm::vec3(20.0f, 30.0f, 0.0f));
    engine::scene::GameObject& particle = container.InstantiateTemplate("Looping");
    loop.Step(Frame);
    const glm::vec3 facing = particle.GetTransform().Forward();
    const glm::vec3 view = cameraObject.GetTransform().Forward();
    // Compares directions, not positions: a dot product of 1 means the particle's forward is
    // exactly opposite the camera's. The tolerance of 1e-4 allows about 0.8 degrees.
    EXPECT_NEAR(glm::dot(facing, -view), 1.0f, 1e-4f);
}

} // namespace
