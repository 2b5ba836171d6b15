#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine::di {
class Injector;
class Container;
} // namespace engine::di

namespace engine::scene {

class GameObject;
class Scene;
class Transform;

// A behaviour attached to a scene object. Derive from it and override the hooks you need.
//
// Lifecycle, in this order:
//  1. created      the constructor runs (GameObject::AddComponent, or a template builder, which then sets
//                  the component's editor values);
//  2. injected     Inject(injector), then OnInjected(); once, before the first OnEnable: by the scene
//                  context when it runs (components of inactive objects too), by the container when it
//                  instantiates a template (the whole tree is injected before any of it is enabled), or
//                  inside AddComponent when a container is attached to the scene;
//  3. OnEnable     whenever the component becomes enabled and its object active in the hierarchy;
//  4. Start        once, before the component's first FixedUpdate or Update: at the start of the next
//                  FixedUpdate or Update phase after its first OnEnable;
//  5. FixedUpdate, Update, LateUpdate
//                  each frame while enabled, in the frame loop's FixedUpdate, Update and LateUpdate
//                  phases, in the order the components were enabled;
//  6. OnDisable    whenever it stops being enabled and active in the hierarchy: SetEnabled(false),
//                  SetActive(false) on it or an ancestor, re-parenting under an inactive parent, or
//                  destruction;
//  7. OnDestroy    once, when the component or its object is destroyed: after OnDisable and after its
//                  destroy token has been cancelled; the memory goes right after.
//  OnApplicationPause and OnApplicationFocus run on enabled components when the frame loop raises its
//  pause and focus events.
//
// No hook runs while the scene is loading: OnEnable and Start wait until the scene context has injected
// the scene. An exception thrown by a hook from OnEnable on is logged and does not stop the frame.
//
// The frame loop only visits components that override FixedUpdate, Update, LateUpdate or Start, so idle
// components cost nothing per frame. The override is found at compile time in AddComponent: declare
// those overrides public (or befriend engine::scene::HookAccess).
class Component : public SceneEntity {
public:
    Component() = default;
    virtual ~Component();

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return _enabledState; }
    bool IsInjected() const { return _injected; }
    bool HasStarted() const { return _started; }
    // True once destruction is requested (Scene::Destroy) or under way.
    bool IsDestroying() const { return _destroyRequested || _destroying; }

    // Cancelled when this component is destroyed (also when its object is).
    CancellationToken GetDestroyCancellationToken();

    virtual void Inject(di::Injector& injector);
    virtual void OnInjected() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused);
    virtual void OnApplicationFocus(bool focused);

private:
    friend class GameObject;
    friend class Scene;
    friend class engine::di::Container;

    GameObject* _gameObject = nullptr;
    std::uint8_t _hooks = 0;
    bool _enabled = true;
    bool _enabledState = false;
    bool _started = false;
    bool _injected = false;
    bool _live = false;
    bool _destroyRequested = false;
    bool _destroying = false;
    bool _destroyCalled = false;
    bool _tokenCancelled = false;
    int _slots[4] = {-1, -1, -1, -1};
    std::unique_ptr<CancellationTokenSource> _destroySource;
};

// Finds at compile time which per-frame hooks a component type overrides.
struct HookAccess {
    enum : std::uint8_t { Start = 1, FixedUpdate = 2, Update = 4, LateUpdate = 8, Pause = 16, Focus = 32 };

    template <class T> static constexpr std::uint8_t Mask() {
        std::uint8_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) {
            mask |= Start;
        }
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
            mask |= FixedUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
            mask |= Update;
        }
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
            mask |= LateUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>) {
            mask |= Pause;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>) {
            mask |= Focus;
        }
        return mask;
    }
};

} // namespace engine::scene
