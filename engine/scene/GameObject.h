#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::scene {

class Scene;

// A scene object: a name, an active flag, a layer, a transform, ordered children and components.
// Objects are owned by their scene (roots) or by their parent; create them with Scene::CreateObject or
// Scene::Instantiate, and end them with Scene::Destroy. Keep a Handle<GameObject> where a pointer could
// outlive the object.
class GameObject : public SceneEntity {
public:
    static constexpr int LayerCount = 32;

    ~GameObject();

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Scene& GetScene() const { return *_scene; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    bool IsActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active.
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    // Runs OnEnable / OnDisable on every component of the subtree whose state changes.
    void SetActive(bool active);

    // Index of the object's layer, 0 to 31 (bit `layer` of a layer mask).
    int GetLayer() const { return _layer; }
    void SetLayer(int layer);

    GameObject* GetParent() const { return _parent; }
    // Moves the object under `parent` (nullptr: to the scene root) as its last child. With
    // worldPositionStays the world position, rotation and scale are kept, else the local values. A move
    // under an inactive parent disables the subtree's components, and the reverse enables them. Moving an
    // object under itself or its own descendant throws std::invalid_argument.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t GetChildCount() const { return _children.size(); }
    GameObject& GetChild(std::size_t index) const;
    // The first direct child with that name, or nullptr.
    GameObject* FindChild(std::string_view name) const;
    // Position among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A persistent root object outlives scene reloads (Scene::DestroyNonPersistent).
    bool IsPersistent() const;
    bool IsDestroying() const { return _destroyRequested || _destroying; }
    // Cancelled when this object is destroyed.
    CancellationToken GetDestroyCancellationToken();

    // Adds a component at once. When a container is attached to the scene and the object is live, the
    // component is injected here and then enabled (when the object is active).
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "A component derives from engine::scene::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component), HookAccess::Mask<T>());
        return result;
    }

    // The first component of type T (or derived from it) on this object, or nullptr.
    template <class T> T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                result.push_back(match);
            }
        }
        return result;
    }
    // This object first, then its ancestors. Inactive objects are skipped unless includeInactive.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* object = this; object; object = object->_parent) {
            if (includeInactive || object->_activeInHierarchy) {
                if (auto* match = object->GetComponent<T>()) {
                    return match;
                }
            }
        }
        return nullptr;
    }
    // This object first, then its descendants depth first. Inactive objects are skipped unless
    // includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (auto* match = GetComponent<T>()) {
            return match;
        }
        for (const auto& child : _children) {
            if (auto* match = child->GetComponentInChildren<T>(includeInactive)) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }

    std::size_t GetComponentCount() const { return _components.size(); }
    Component& GetComponentAt(std::size_t index) const;

    // Removes and destroys a component of this object at once (OnDisable, OnDestroy).
    void RemoveComponent(Component& component);
    template <class T> bool RemoveComponent() {
        if (T* component = GetComponent<T>()) {
            RemoveComponent(*component);
            return true;
        }
        return false;
    }

private:
    friend class Scene;
    friend class Component;
    GameObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component, std::uint8_t hooks);
    template <class T> void CollectInChildren(std::vector<T*>& result, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                result.push_back(match);
            }
        }
        for (const auto& child : _children) {
            child->CollectInChildren(result, includeInactive);
        }
    }

    Scene* _scene;
    std::string _name;
    Transform _transform;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _live = false;
    bool _persistent = false;
    bool _destroyRequested = false;
    bool _destroying = false;
    bool _tokenCancelled = false;
    std::unique_ptr<CancellationTokenSource> _destroySource;
};

} // namespace engine::scene
