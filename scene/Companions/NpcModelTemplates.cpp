#include "scene/Companions/NpcModelTemplates.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "game/NpcInfo/NpcInfoProvider.h"
#include "game/NpcVisual/NpcModel.h"

#include <memory>
#include <stdexcept>

namespace scene {
namespace {

engine::render::Renderer& AddRendererObject(engine::scene::GameObject& root, std::string name,
                                            std::string materialName, std::string texture) {
    engine::scene::GameObject& object = root.GetScene().CreateObject(std::move(name), &root);
    auto& renderer = object.AddComponent<engine::render::Renderer>();
    auto material = std::make_shared<engine::render::Material>(std::move(materialName));
    material->SetMainTexture(std::move(texture));
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

void BuildNpcModel(engine::scene::GameObject& root, const NpcModelLook& look,
                   const std::shared_ptr<const game::NpcScriptableObject>& definition) {
    root.AddComponent<game::NpcInfoProvider>().SetNpcScriptableObject(definition);
    AddRendererObject(root, look.BodyMesh, look.BodyMaterial, look.BodyTexture);
    auto& eyes = AddRendererObject(root, "Eyes", "Mat_Eyes", look.EyeTexture);
    auto& blinkingEyes = AddRendererObject(root, "BlinkingEyes", "Mat_BlinkingEyes", look.BlinkingEyeTexture);
    auto& mouth = AddRendererObject(root, "Mouth", "Mat_Mouth", look.MouthTexture);
    auto& model = root.AddComponent<game::NpcModel>();
    model.SetFaceRenderers(&eyes, &blinkingEyes, &mouth);
    // The outfit parts, which the model initialises, come with the outfits.
}

} // namespace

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

void RegisterNpcModelTemplates(engine::scene::TemplateRegistry& templates,
                               const game::NpcScriptableObjectList& definitions) {
    for (const auto& definition : definitions) {
        const NpcModelLook* look = nullptr;
        for (const auto& candidate : NpcModelLooks()) {
            if (candidate.TemplateName == definition->NpcModel) {
                look = &candidate;
            }
        }
        if (!look) {
            throw std::invalid_argument(
                engine::Format("No companion model template `{0}` for the companion `{1}`",
                               definition->NpcModel, definition->NpcId));
        }
        templates.Register(look->TemplateName, [look = *look, definition](engine::scene::GameObject& root) {
            BuildNpcModel(root, look, definition);
        });
    }
}

} // namespace scene
