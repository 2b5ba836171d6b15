/*
 * Holds the links from a companion model's root to its parts and hands out their materials. The
 * template fills the links first; InitializeNpc then starts the listed parts, and the material
 * getters look their renderer up again on each call.
 */
#include "game/NpcVisual/NpcModel.h"

#include "game/NpcVisual/Customization/NpcCustomizationController.h"
#include "game/NpcVisual/Expressions/NpcEmotionController.h"

namespace game {

void NpcModel::SetControllers(game::NpcCustomizationController* customizationController,
                              game::NpcEmotionController* emotionController) {
    _customizationController = customizationController;
    _emotionController = emotionController;
}

void NpcModel::SetFaceRenderers(engine::render::Renderer* eyeRenderer,
                                engine::render::Renderer* blinkingEyeRenderer,
                                engine::render::Renderer* mouthRenderer) {
    _eyeRenderer = eyeRenderer;
    _blinkingEyeRenderer = blinkingEyeRenderer;
    _mouthRenderer = mouthRenderer;
}

std::shared_ptr<engine::render::Material>
NpcModel::OwnMaterial(const engine::scene::Handle<engine::render::Renderer>& renderer) {
    // Looked up once and tested, so a renderer that was not set gives a null material that callers
    // have to check for.
    engine::render::Renderer* target = renderer.Get();
    return target ? target->GetMaterial() : nullptr;
}

std::shared_ptr<engine::render::Material> NpcModel::EyeMaterial() const {
    return OwnMaterial(_eyeRenderer);
}

std::shared_ptr<engine::render::Material> NpcModel::BlinkingEyeMaterial() const {
    return OwnMaterial(_blinkingEyeRenderer);
}

std::shared_ptr<engine::render::Material> NpcModel::MouthMaterial() const {
    return OwnMaterial(_mouthRenderer);
}

void NpcModel::InitializeNpc() {
    // The list holds plain pointers: null entries are skipped, but a destroyed part would go
    // unnoticed, so parts must live as long as the model. Nothing guards against a second call,
    // which initialises every part again.
    for (INpcInitializable* part : _npcInitializable) {
        if (part) {
            part->Initialize();
        }
    }
}

} // namespace game
