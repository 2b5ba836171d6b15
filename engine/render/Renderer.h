#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine::render {

// Draws its object (a mesh, by default) with a list of materials, one per sub-mesh. Shown while
// enabled on an active object. Nothing is drawn; the renderer keeps what a drawing backend would read.
//
// Shared materials are used as they are: changing one changes every renderer that uses it. GetMaterial
// and GetMaterials give the renderer its own copies, made on first use ("<name> (Instance)") and kept
// until materials are set again. Materials set with SetMaterial or SetMaterials count as the
// renderer's own and are not copied.
class Renderer : public scene::Component {
public:
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material, or nullptr.
    std::shared_ptr<Material> GetSharedMaterial() const;
    // Replaces the first material (adds one to an empty list).
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // The renderer's own copy of the first material; nullptr without materials.
    std::shared_ptr<Material> GetMaterial();
    std::vector<std::shared_ptr<Material>> GetMaterials();
    void SetMaterial(std::shared_ptr<Material> material);
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    // Whether the material at `index` is this renderer's own.
    bool IsInstance(std::size_t index) const { return index < _owned.size() && _owned[index]; }

private:
    std::shared_ptr<Material> Own(std::size_t index);

    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _owned;
};

// A flat sprite in the 3D scene, tinted by a colour.
class SpriteRenderer : public Renderer {
public:
    // The address of the sprite; empty for none.
    const std::string& GetSprite() const { return _sprite; }
    void SetSprite(std::string address) { _sprite = std::move(address); }
    // RGBA, default opaque white.
    glm::vec4 GetColor() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }

private:
    std::string _sprite;
    glm::vec4 _color{1.0f};
};

} // namespace engine::render
