#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "engine/text/TypeName.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace game {

// Instantiates the template under `parent` and answers the T on its root. A template without one is a
// configuration error: the copy is destroyed and std::logic_error names the template and the type.
template <class T>
T& InstantiateWithComponent(engine::scene::Scene& scene, const std::string& templateName,
                            engine::scene::GameObject* parent) {
    engine::scene::GameObject& object = scene.Instantiate(templateName, parent);
    if (T* component = object.GetComponent<T>()) {
        return *component;
    }
    scene.Destroy(object);
    std::string type = engine::DemangleTypeName(typeid(T));
    type = type.substr(type.rfind(':') + 1);
    throw std::logic_error(engine::Format("The template `{0}` has no {1} on its root", templateName, type));
}

} // namespace game
