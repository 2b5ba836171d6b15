/*
 * Duplicates a material with its implicit copy constructor, then renames only the duplicate.
 */
#include "engine/render/Material.h"

namespace engine::render {

std::shared_ptr<Material> Material::Clone(std::string name) const {
    auto copy = std::make_shared<Material>(*this);
    copy->_name = std::move(name);
    return copy;
}

} // namespace engine::render
