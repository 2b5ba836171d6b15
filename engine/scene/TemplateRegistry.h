#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine::scene {

class GameObject;

// Builds the content of a template under its root object: children, components and their editor values.
// The root is created by the scene (named after the template) before the builder runs.
using TemplateBuilder = std::function<void(GameObject& root)>;

// Templates of object trees, registered by name and instantiated through Scene::Instantiate or the
// container's InstantiateTemplate.
class TemplateRegistry {
public:
    // Throws std::invalid_argument for an empty name, an empty builder or a name already registered.
    void Register(std::string name, TemplateBuilder builder);
    bool Contains(std::string_view name) const;
    // Throws std::invalid_argument naming the template when none is registered under that name.
    const TemplateBuilder& Get(std::string_view name) const;

private:
    std::map<std::string, TemplateBuilder, std::less<>> _templates;
};

} // namespace engine::scene
