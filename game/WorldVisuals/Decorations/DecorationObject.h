#pragma once

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <vector>

namespace game {

// The root component of a decoration object's template: the renderers a colour applies to.
class DecorationObject : public engine::scene::Component {
public:
    // Editor value.
    void SetRenderers(std::vector<engine::render::Renderer*> renderers);

    // Every renderer draws with that material.
    void SetMaterial(const std::shared_ptr<engine::render::Material>& material);

private:
    std::vector<engine::scene::Handle<engine::render::Renderer>> _renderers;
};

} // namespace game
