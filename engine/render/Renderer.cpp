/*
 * Keeps two parallel lists, the materials and a flag for each that marks it as this renderer's
 * own. The shared setters clear flags and the other setters raise them. GetMaterial and
 * GetMaterials go through Own, which swaps a shared entry for a clone the first time and returns
 * that same clone afterwards.
 */
#include "engine/render/Renderer.h"

namespace engine::render {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _owned.assign(_materials.size(), false);
}

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
    return _materials.empty() ? nullptr : _materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
        _owned.push_back(false);
    } else {
        _materials.front() = std::move(material);
        _owned.front() = false;
    }
}

std::shared_ptr<Material> Renderer::Own(std::size_t index) {
    // A null entry has nothing to clone, yet it is still marked as owned below.
    if (!_owned[index] && _materials[index]) {
        _materials[index] = _materials[index]->Clone(_materials[index]->GetName() + " (Instance)");
    }
    _owned[index] = true;
    return _materials[index];
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    return _materials.empty() ? nullptr : Own(0);
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    for (std::size_t i = 0; i < _materials.size(); ++i) {
        Own(i);
    }
    return _materials;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow SetSharedMaterial, which clears this flag and guarantees a first entry even when
    // the list was empty.
    _owned.front() = true;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    SetSharedMaterials(std::move(materials));
    _owned.assign(_materials.size(), true);
}

} // namespace engine::render
