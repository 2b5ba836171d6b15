/*
 * Keeps template builders in a map ordered by name, whose transparent comparison lets lookups take
 * a string_view without building a string.
 */
#include "engine/scene/TemplateRegistry.h"

#include "engine/text/Format.h"

#include <stdexcept>

namespace engine::scene {

void TemplateRegistry::Register(std::string name, TemplateBuilder builder) {
    if (name.empty() || !builder) {
        throw std::invalid_argument("A template needs a name and a builder");
    }
    // Tested first because emplace would keep the old builder and drop the new one without a word.
    if (_templates.contains(name)) {
        throw std::invalid_argument(Format("Template `{0}` is already registered", name));
    }
    _templates.emplace(std::move(name), std::move(builder));
}

bool TemplateRegistry::Contains(std::string_view name) const {
    return _templates.find(name) != _templates.end();
}

// The reference stays good across later registrations, as map nodes do not move.
const TemplateBuilder& TemplateRegistry::Get(std::string_view name) const {
    auto it = _templates.find(name);
    if (it == _templates.end()) {
        throw std::invalid_argument(Format("No template is registered as `{0}`", name));
    }
    return it->second;
}

} // namespace engine::scene
