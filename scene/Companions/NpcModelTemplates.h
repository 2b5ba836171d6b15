#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/NpcSelection/NpcScriptableObjectProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace scene {

// The look of one companion model template. Meshes, textures and materials are named handles.
struct NpcModelLook {
    std::string TemplateName;
    std::string BodyMesh;
    std::string BodyMaterial;
    std::string BodyTexture;
    std::string EyeTexture;
    std::string BlinkingEyeTexture;
    std::string MouthTexture;
};

// The companion model templates of the game.
const std::vector<NpcModelLook>& NpcModelLooks();

// Registers, for every definition, the model template it names, carrying an NpcInfoProvider of that
// definition and an animator playing `animatorController`. Throws std::invalid_argument for a definition
// naming a template the game does not have.
//
// A model: the root holds NpcModel, NpcInfoProvider, the animator, NpcFaceAnimator, NpcEmotionController,
// the three customizers (hat, top, bottom), NpcCustomizationController and NpcCustomizationListener (the
// model initialises the listener, then the controller). Children: "Body" (named after the mesh), "Eyes",
// "BlinkingEyes" and "Mouth" hold the renderers; "HatAnchor" takes the hat's object; "Top" holds
// "LongSleeve", "ShortSleeve", "Strapless", "TankTop" and "VNeck"; "Bottom" holds "Pants" and "Skirt";
// "Particles" takes the expressions' particles.
void RegisterNpcModelTemplates(
    engine::scene::TemplateRegistry& templates, const game::NpcScriptableObjectList& definitions,
    std::shared_ptr<const engine::animation::AnimatorController> animatorController);

// The hats' objects ("Hat_SunHat", "Hat_Beanie", "Hat_Crown"), named after their catalogue items'
// HatModel, each a renderer of the hat's mesh.
void RegisterHatTemplates(engine::scene::TemplateRegistry& templates);

// The expressions' particles, each an NpcParticle with a particle system and a sprite: looping
// "Particle_HappyGlow", "Particle_RainCloud" and "Particle_SickCloud"; "Particle_Notes",
// "Particle_Sparkles", "Particle_Hearts", "Particle_Steam", "Particle_Crumbs", "Particle_Sweat" and
// "Particle_Bubbles" that end after one run.
void RegisterNpcParticleTemplates(engine::scene::TemplateRegistry& templates);

} // namespace scene
