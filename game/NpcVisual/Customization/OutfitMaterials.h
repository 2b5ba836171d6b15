/*
 * Helpers that switch an outfit part's objects and materials through handles, skipping those that
 * resolve to null, so a model may lack some of them.
 */
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

inline void SetObjectActive(const engine::scene::Handle<engine::scene::GameObject>& object, bool active) {
    if (engine::scene::GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

// Every renderer of an outfit part draws with the piece's material (a named handle).
inline void SetOutfitMaterial(const std::vector<engine::scene::Handle<engine::render::Renderer>>& renderers,
                              const std::string& material) {
    // One material is created per call and shared by all the renderers, so changing it later would
    // affect each of them.
    auto shared = std::make_shared<engine::render::Material>(material);
    for (const auto& renderer : renderers) {
        if (engine::render::Renderer* target = renderer.Get()) {
            target->SetSharedMaterial(shared);
        }
    }
}

} // namespace game
