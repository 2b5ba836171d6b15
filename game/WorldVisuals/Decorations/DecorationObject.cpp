/*
 * Keeps handles to the renderers of a decoration and gives them one shared material, so a later
 * change to that material shows on the whole decoration.
 */
#include "game/WorldVisuals/Decorations/DecorationObject.h"

namespace game {

void DecorationObject::SetRenderers(std::vector<engine::render::Renderer*> renderers) {
    _renderers.clear();
    for (engine::render::Renderer* renderer : renderers) {
        _renderers.emplace_back(renderer);
    }
}

void DecorationObject::SetMaterial(const std::shared_ptr<engine::render::Material>& material) {
    for (const auto& handle : _renderers) {
        // A handle that yields no renderer is skipped.
        if (engine::render::Renderer* renderer = handle.Get()) {
            renderer->SetSharedMaterial(material);
        }
    }
}

} // namespace game
