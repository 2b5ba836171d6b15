/*
 * Describes companion models, hats and particles as small tables of looks and registers a builder
 * callback for each under its template name. A callback receives a root object, creates the
 * children and adds the components, wiring them by pointer. The callbacks capture what they need
 * by value or by shared pointer, so they do not depend on the arguments of the registering call.
 * Names already in the registry are skipped, which lets the same registration run again when a
 * scene is rebuilt.
 */
#include "scene/Companions/NpcModelTemplates.h"

#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "game/NpcInfo/NpcInfoProvider.h"
#include "game/NpcVisual/Customization/NpcBottomCustomizer.h"
#include "game/NpcVisual/Customization/NpcCustomizationController.h"
#include "game/NpcVisual/Customization/NpcCustomizationListener.h"
#include "game/NpcVisual/Customization/NpcHatCustomizer.h"
#include "game/NpcVisual/Customization/NpcTopCustomizer.h"
#include "game/NpcVisual/Expressions/NpcEmotionController.h"
#include "game/NpcVisual/NpcFaceAnimator.h"
#include "game/NpcVisual/NpcModel.h"
#include "game/NpcVisual/NpcParticle.h"
#include "game/NpcVisual/VennockNpcSpriteParticle.h"

#include <array>
#include <memory>
#include <stdexcept>

namespace scene {
namespace {

using engine::scene::GameObject;

// Adds a child with a renderer and a material created for this call alone. Parts that pass the
// same material name, such as the five tops, still get separate Material objects, so changing one
// leaves the others as they were. Without a texture argument the main texture is set to an empty
// name.
engine::render::Renderer& AddRendererObject(GameObject& parent, std::string name, std::string materialName,
                                            std::string texture = {}) {
    GameObject& object = parent.GetScene().CreateObject(std::move(name), &parent);
    auto& renderer = object.AddComponent<engine::render::Renderer>();
    auto material = std::make_shared<engine::render::Material>(std::move(materialName));
    material->SetMainTexture(std::move(texture));
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

// Children and their renderers are made before the components that take pointers to them, and the
// components that refer to others come last. Keep that order when adding a part, because the
// setters here take addresses of things that must already exist.
void BuildNpcModel(GameObject& root, const NpcModelLook& look,
                   const std::shared_ptr<const game::NpcScriptableObject>& definition,
                   const std::shared_ptr<const engine::animation::AnimatorController>& animatorController) {
    engine::scene::Scene& scene = root.GetScene();
    auto& info = root.AddComponent<game::NpcInfoProvider>();
    info.SetNpcScriptableObject(definition);
    // The body's renderer is not kept: the model is given the eyes, blinking eyes and mouth as its
    // face.
    AddRendererObject(root, look.BodyMesh, look.BodyMaterial, look.BodyTexture);
    auto& eyes = AddRendererObject(root, "Eyes", "Mat_Eyes", look.EyeTexture);
    auto& blinkingEyes = AddRendererObject(root, "BlinkingEyes", "Mat_BlinkingEyes", look.BlinkingEyeTexture);
    auto& mouth = AddRendererObject(root, "Mouth", "Mat_Mouth", look.MouthTexture);
    eyes.GetGameObject().SetActive(false); // the blinking eyes show until an expression animates the eyes

    GameObject& hatAnchor = scene.CreateObject("HatAnchor", &root);
    hatAnchor.GetTransform().SetLocalPosition(glm::vec3(0.0f, 1.1f, 0.0f));
    auto& hat = root.AddComponent<game::NpcHatCustomizer>();
    hat.SetHatParent(&hatAnchor);

    GameObject& top = scene.CreateObject("Top", &root);
    std::array<engine::render::Renderer*, 5> topParts{};
    // The position in this array decides which argument of SetObjects a part becomes. "TankTop" at
    // index 3 is passed fourth, so reordering the names without the call below would hand over the
    // wrong garment.
    const std::array<const char*, 5> topNames{"LongSleeve", "ShortSleeve", "Strapless", "TankTop", "VNeck"};
    for (std::size_t i = 0; i < topParts.size(); ++i) {
        topParts[i] = &AddRendererObject(top, topNames[i], "Mat_Top_Default");
        // Tops start inactive, as do the pants and skirt further down, so a fresh model shows none
        // of them until one is activated.
        topParts[i]->GetGameObject().SetActive(false);
    }
    auto& topCustomizer = root.AddComponent<game::NpcTopCustomizer>();
    topCustomizer.SetObjects(&topParts[0]->GetGameObject(), &topParts[1]->GetGameObject(),
                             &topParts[2]->GetGameObject(), &topParts[3]->GetGameObject(),
                             &topParts[4]->GetGameObject());
    topCustomizer.SetRenderers({topParts.begin(), topParts.end()});

    GameObject& bottom = scene.CreateObject("Bottom", &root);
    auto& pants = AddRendererObject(bottom, "Pants", "Mat_Bottom_Default");
    auto& skirt = AddRendererObject(bottom, "Skirt", "Mat_Bottom_Default");
    pants.GetGameObject().SetActive(false);
    skirt.GetGameObject().SetActive(false);
    auto& bottomCustomizer = root.AddComponent<game::NpcBottomCustomizer>();
    bottomCustomizer.SetObjects(&pants.GetGameObject(), &skirt.GetGameObject());
    bottomCustomizer.SetRenderers({&pants, &skirt});

    GameObject& particles = scene.CreateObject("Particles", &root);
    // Measured from the root like the hat anchor, and 0.3 above it (1.4 against 1.1).
    particles.GetTransform().SetLocalPosition(glm::vec3(0.0f, 1.4f, 0.0f));

    auto& model = root.AddComponent<game::NpcModel>();
    model.SetFaceRenderers(&eyes, &blinkingEyes, &mouth);
    auto& animator = root.AddComponent<engine::animation::Animator>();
    animator.SetController(animatorController);
    auto& face = root.AddComponent<game::NpcFaceAnimator>();
    face.SetNpcModel(&model);
    auto& emotions = root.AddComponent<game::NpcEmotionController>();
    // The emotion controller gets the animator, the face animator and the info provider, so all
    // three are added and set up before this call.
    emotions.SetParts(&particles, &animator, &face, &info);
    auto& customization = root.AddComponent<game::NpcCustomizationController>();
    customization.SetNpcCustomizers({&hat, &topCustomizer, &bottomCustomizer});
    customization.SetNpcInfoProvider(&info);
    auto& listener = root.AddComponent<game::NpcCustomizationListener>();
    listener.SetParts(&info, &customization);
    // The model had to exist earlier for the face animator, so its links back to the controllers
    // can be set only now that both have been created.
    model.SetControllers(&customization, &emotions);
    model.SetNpcInitializables({&listener, &customization});
}

struct HatLook {
    const char* TemplateName;
    const char* Mesh;
};

constexpr std::array<HatLook, 3> HatLooks{{
    {"Hat_SunHat", "Mesh_Hat_SunHat"},
    {"Hat_Beanie", "Mesh_Hat_Beanie"},
    {"Hat_Crown", "Mesh_Hat_Crown"},
}};

struct ParticleLook {
    const char* TemplateName;
    bool Loop;
    float Duration;
    const char* Sprite;
};

// The looping rows share a duration of 3.0, while the rows that run once last between 1.0 and 1.5.
constexpr std::array<ParticleLook, 10> ParticleLooks{{
    {"Particle_HappyGlow", true, 3.0f, "Particle_Sprite_Glow"},
    {"Particle_RainCloud", true, 3.0f, "Particle_Sprite_RainCloud"},
    {"Particle_SickCloud", true, 3.0f, "Particle_Sprite_SickCloud"},
    {"Particle_Notes", false, 1.5f, "Particle_Sprite_Note"},
    {"Particle_Sparkles", false, 1.2f, "Particle_Sprite_Sparkle"},
    {"Particle_Hearts", false, 1.5f, "Particle_Sprite_Heart"},
    {"Particle_Steam", false, 1.2f, "Particle_Sprite_Steam"},
    {"Particle_Crumbs", false, 1.0f, "Particle_Sprite_Crumb"},
    {"Particle_Sweat", false, 1.5f, "Particle_Sprite_Sweat"},
    {"Particle_Bubbles", false, 1.5f, "Particle_Sprite_Bubble"},
}};

// The particle system goes on the root and the sprite on a child. The links run upwards from
// there: the fade takes the sprite renderer, and the NpcParticle on the root takes the fade as its
// one sub-particle.
void BuildParticle(GameObject& root, const ParticleLook& look) {
    auto& system = root.AddComponent<engine::render::ParticleSystem>();
    system.SetLoop(look.Loop);
    system.SetDuration(look.Duration);
    GameObject& spriteObject = root.GetScene().CreateObject("Sprite", &root);
    auto& sprite = spriteObject.AddComponent<engine::render::SpriteRenderer>();
    sprite.SetSprite(look.Sprite);
    auto& fade = spriteObject.AddComponent<game::VennockNpcSpriteParticle>();
    fade.SetSpriteRenderer(&sprite);
    // The same for all looks. A look whose Duration is shorter than this would end before its
    // sprite had faded in.
    fade.SetFadeInDuration(0.25f);
    auto& particle = root.AddComponent<game::NpcParticle>();
    particle.SetSubParticles({&fade});
}

} // namespace

// TemplateName is the key that a definition's NpcModel must equal exactly. A companion with a new
// model needs a row here, or registering its definition throws.
const std::vector<NpcModelLook>& NpcModelLooks() {
    static const std::vector<NpcModelLook> looks{
        {"NpcModel_Pebble", "Mesh_Pebble_Body", "Mat_Pebble_Body", "Tex_Pebble_Body", "Tex_Pebble_Eyes",
         "Tex_Pebble_EyesBlink", "Tex_Pebble_Mouth"},
        {"NpcModel_Bramble", "Mesh_Bramble_Body", "Mat_Bramble_Body", "Tex_Bramble_Body", "Tex_Bramble_Eyes",
         "Tex_Bramble_EyesBlink", "Tex_Bramble_Mouth"},
        {"NpcModel_Wisp", "Mesh_Wisp_Body", "Mat_Wisp_Body", "Tex_Wisp_Body", "Tex_Wisp_Eyes",
         "Tex_Wisp_EyesBlink", "Tex_Wisp_Mouth"},
    };
    return looks;
}

// Definitions are handled one at a time, so when one throws, the templates of those before it stay
// registered. An empty list registers nothing.
void RegisterNpcModelTemplates(
    engine::scene::TemplateRegistry& templates, const game::NpcScriptableObjectList& definitions,
    std::shared_ptr<const engine::animation::AnimatorController> animatorController) {
    for (const auto& definition : definitions) {
        const NpcModelLook* look = nullptr;
        // The scan runs to the end, so the last row with a matching name would win; the names in
        // the table are distinct, so at most one matches. "NpcModel_Wisp" selects the third row.
        for (const auto& candidate : NpcModelLooks()) {
            if (candidate.TemplateName == definition->NpcModel) {
                look = &candidate;
            }
        }
        // Checked before the registry is asked, so an unknown name throws on a reload as well.
        if (!look) {
            throw std::invalid_argument(
                engine::Format("No companion model template `{0}` for the companion `{1}`",
                               definition->NpcModel, definition->NpcId));
        }
        if (templates.Contains(look->TemplateName)) {
            continue; // a reload of the scene builds its objects again over the same registry
        }
        // The look is copied and the two shared pointers are captured, so the definition and the
        // animator controller live at least as long as the callback. The first registration under
        // a name stays, with the definition it captured.
        templates.Register(look->TemplateName,
                           [look = *look, definition, animatorController](GameObject& root) {
                               BuildNpcModel(root, look, definition, animatorController);
                           });
    }
}

void RegisterHatTemplates(engine::scene::TemplateRegistry& templates) {
    for (const HatLook& look : HatLooks) {
        if (templates.Contains(look.TemplateName)) {
            continue;
        }
        // Copying the look copies two pointers to string literals, which last for the whole run.
        templates.Register(look.TemplateName, [look](GameObject& root) {
            // The material name is derived from the template name: "Hat_Crown" gives
            // "Mat_Hat_Crown". Renaming a template therefore changes the material it asks for.
            AddRendererObject(root, look.Mesh, std::string("Mat_") + look.TemplateName);
        });
    }
}

void RegisterNpcParticleTemplates(engine::scene::TemplateRegistry& templates) {
    for (const ParticleLook& look : ParticleLooks) {
        if (templates.Contains(look.TemplateName)) {
            continue;
        }
        templates.Register(look.TemplateName, [look](GameObject& root) { BuildParticle(root, look); });
    }
}

} // namespace scene
