#pragma once

#include "engine/events/Event.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TemplateRegistry.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::scene {

// Injects components as they join a live scene (implemented by the dependency-injection container).
class IComponentInjector {
public:
    // Runs the component's Inject and OnInjected.
    virtual void InjectComponent(Component& component) = 0;

protected:
    ~IComponentInjector() = default;
};

// The world of scene objects: roots, persistent roots, templates, the per-frame dispatch of component
// hooks and deferred destruction. Nothing is drawn; the objects hold the state a renderer or a UI layer
// reads. Single-threaded: use it on the frame loop's thread.
//
// Frame phases used (see FrameLoop): FixedUpdate and Update run pending Starts, then the hooks;
// LateUpdate runs LateUpdate; EndOfFrame destroys what Destroy was asked to destroy during the frame.
//
// Loading: between BeginLoading and BeginLifecycle new objects are not live; their components get no
// OnEnable or Start until BeginLifecycle (the scene context calls it after injecting everything).
class Scene {
public:
    explicit Scene(FrameLoop& loop = FrameLoop::Current());
    // Destroys every object, persistent ones included (OnDisable, OnDestroy).
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    FrameLoop& GetLoop() const { return _loop; }
    TemplateRegistry& Templates() { return _templates; }

    // A new empty object, active, as the last child of `parent` (or the last root).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

    // Builds the registered template under `parent`; the root is named after the template and starts
    // inactive unless `active`. The whole new tree is injected (by `injector`, else by the injector
    // attached to the scene, if any) before any of its components is enabled. Throws
    // std::invalid_argument for an unknown template; a builder or injection that throws leaves nothing.
    GameObject& Instantiate(std::string_view templateName, GameObject* parent = nullptr, bool active = true,
                            IComponentInjector* injector = nullptr);

    // Deferred destruction, at the end of the current frame (the frame loop's EndOfFrame phase): safe
    // inside the target's own handlers. Destroying an object destroys its children and components.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // At once: OnDisable (pre-order), destroy tokens cancelled, OnDestroy (pre-order), then freed. Do
    // not destroy the component or object whose hook is running; use Destroy for that.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    // Keeps a root object (and its subtree) across DestroyNonPersistent. Throws std::invalid_argument
    // for an object with a parent. Moving it under a parent ends its persistence.
    void MarkPersistent(GameObject& root);
    // Destroys every root object that is not persistent, at once.
    void DestroyNonPersistent();

    std::size_t GetRootCount() const { return _roots.size(); }
    GameObject& GetRoot(std::size_t index) const;
    // The first root object with that name, or nullptr.
    GameObject* FindRoot(std::string_view name) const;
    // Every object, depth first (parents before children), inactive ones included.
    void ForEachObject(const std::function<void(GameObject&)>& visit);
    std::size_t GetObjectCount() const;
    // Changes whenever a component is added or removed or an object is moved or removed. What a cache
    // found on an object or above it (a component, a parent's component) holds while this stays the same.
    std::uint64_t StructureVersion() const { return _structureVersion; }
    // Changes with the structure and whenever a component that sizes rectangles notes a change (see
    // NoteGeometryChange): sizes computed from the objects hold while this stays the same.
    std::uint64_t GeometryVersion() const { return _geometryVersion; }
    void NoteGeometryChange() { ++_geometryVersion; }

    // Injects, through `injector`, every component of every object that is not injected yet (inactive
    // objects included), depth first.
    void InjectAll(IComponentInjector& injector);
    // The injector used by AddComponent and Instantiate on live objects; nullptr detaches it.
    void SetInjector(IComponentInjector* injector) { _injector = injector; }
    IComponentInjector* GetInjector() const { return _injector; }

    void BeginLoading() { _loading = true; }
    // Ends loading: every object goes live and its components are enabled as the hierarchy says.
    void BeginLifecycle();
    bool IsLoading() const { return _loading; }

private:
    friend class GameObject;
    friend class Component;

    enum ListIndex { StartList = 0, FixedList = 1, UpdateList = 2, LateList = 3, ListCount = 4 };

    class ComponentList {
    public:
        void Add(Component& component, int list);
        void Remove(Component& component, int list);
        std::size_t Size() const { return _items.size(); }
        Component* At(std::size_t index) const { return _items[index]; }
        bool IsEmpty() const { return _items.empty(); }
        void Compact(int list);

    private:
        std::vector<Component*> _items;
        bool _holes = false;
    };

    struct PendingDestroy {
        Handle<GameObject> TargetObject;
        Handle<Component> TargetComponent;
    };

    GameObject& CreateObjectInternal(std::string name, GameObject* parent, bool live);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);
    std::unique_ptr<GameObject> Detach(GameObject& object);

    void Attach(GameObject& object, std::unique_ptr<Component> component, std::uint8_t hooks);
    void Reparent(GameObject& object, GameObject* parent, bool worldPositionStays);
    void SetSiblingIndex(GameObject& object, int index);

    static void UpdateActiveInHierarchy(GameObject& object);
    static bool WantsEnabled(const Component& component);
    void RefreshTree(GameObject& root);
    void RefreshComponent(Component& component);
    void AddToFrameLists(Component& component);
    void RemoveFromFrameLists(Component& component);
    void GoLive(GameObject& object);
    void InjectTree(GameObject& object, IComponentInjector& injector);

    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);

    void RunStarts();
    void NoteStructureChange() {
        ++_structureVersion;
        ++_geometryVersion;
    }
    void RunList(ListIndex list, void (Component::*hook)());
    void RunEndOfFrame();
    void RaiseApplicationState(std::uint8_t hook, bool value);

    FrameLoop& _loop;
    TemplateRegistry _templates;
    std::vector<std::unique_ptr<GameObject>> _roots;
    ComponentList _lists[ListCount];
    int _running[ListCount] = {};
    std::vector<PendingDestroy> _pendingDestroys;
    IComponentInjector* _injector = nullptr;
    bool _loading = false;
    bool _closing = false;
    std::uint64_t _structureVersion = 1;
    std::uint64_t _geometryVersion = 1;
    FrameLoop::HookId _hookIds[4] = {};
    Event<ApplicationStateArgs, FrameLoop>::ScopedConnection _pauseConnection;
    Event<ApplicationStateArgs, FrameLoop>::ScopedConnection _focusConnection;
};

} // namespace engine::scene
