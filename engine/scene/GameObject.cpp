/*
 * Keeps one object's own state and passes changes that reach beyond it to the owning Scene.
 * Setters and indexed getters check their arguments here, while reparenting, sibling order,
 * attaching and removing components go through _scene, which owns the root list and runs the
 * component hooks. Name and index lookups read the object's own vectors directly and run no hooks.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"
#include "engine/text/Format.h"

#include <stdexcept>

namespace engine::scene {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    _children.clear();
    _components.clear();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    // The flag must change before the refresh, because RefreshTree derives the hierarchy state
    // from it. Under an inactive parent the flag changes but no component hook runs, as the
    // hierarchy state stays false.
    _activeSelf = active;
    _scene->RefreshTree(*this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerCount) {
        throw std::out_of_range(Format("Layer `{0}` is outside 0 to 31", layer));
    }
    _layer = layer;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    _scene->Reparent(*this, parent, worldPositionStays);
}

GameObject& GameObject::GetChild(std::size_t index) const {
    if (index >= _children.size()) {
        throw std::out_of_range(Format("`{0}` has no child at index {1}", _name, index));
    }
    return *_children[index];
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) {
            return child.get();
        }
    }
    return nullptr;
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = _scene->SiblingsOf(const_cast<GameObject&>(*this));
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    _scene->SetSiblingIndex(*this, index);
}

void GameObject::SetAsLastSibling() {
    _scene->SetSiblingIndex(*this, static_cast<int>(_scene->SiblingsOf(*this).size()) - 1);
}

// The answer comes from the topmost ancestor, so a child of a persistent root counts as persistent
// although its own flag is false.
bool GameObject::IsPersistent() const {
    const GameObject* root = this;
    while (root->_parent) {
        root = root->_parent;
    }
    return root->_persistent;
}

CancellationToken GameObject::GetDestroyCancellationToken() {
    if (!_destroySource) {
        _destroySource = std::make_unique<CancellationTokenSource>();
        // The source is created on first request. A first request made after destruction has
        // cancelled the tokens must still yield a cancelled token, or its holder would wait for a
        // signal that has already passed.
        if (_tokenCancelled) {
            _destroySource->Cancel();
        }
    }
    return _destroySource->Token();
}

Component& GameObject::GetComponentAt(std::size_t index) const {
    if (index >= _components.size()) {
        throw std::out_of_range(Format("`{0}` has no component at index {1}", _name, index));
    }
    return *_components[index];
}

void GameObject::RemoveComponent(Component& component) {
    if (component._gameObject != this) {
        throw std::invalid_argument(Format("The component is not on `{0}`", _name));
    }
    _scene->DestroyComponentNow(component);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t hooks) {
    _scene->Attach(*this, std::move(component), hooks);
}

} // namespace engine::scene
