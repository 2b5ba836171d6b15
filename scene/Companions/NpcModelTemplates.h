#pragma once

#include "engine/scene/TemplateRegistry.h"
#include "game/NpcSelection/NpcScriptableObjectProvider.h"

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
// definition. Throws std::invalid_argument for a definition naming a template the game does not have.
//
// A model: the root holds NpcModel and NpcInfoProvider; children "Body" (named after the mesh), "Eyes",
// "BlinkingEyes" and "Mouth" hold the renderers.
void RegisterNpcModelTemplates(engine::scene::TemplateRegistry& templates,
                               const game::NpcScriptableObjectList& definitions);

} // namespace scene
