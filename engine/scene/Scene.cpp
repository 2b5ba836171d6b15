/*
 * Runs the object tree and drives component lifecycles from the frame loop. Structural and
 * activation changes update the flags first, then RefreshTree or RefreshComponent compares the
 * wanted state with _enabledState and calls OnEnable or OnDisable where they differ. Enabled
 * components pass through the start list into the per-frame lists, which the loop's phases walk.
 * Since a hook may change or destroy nearly anything, code that calls hooks works from handle
 * snapshots or rechecks life tokens. Requested destructions wait in a queue until the end of the
 * frame.
 */
#include "engine/scene/Scene.h"

#include "engine/log/Log.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <stdexcept>

namespace engine::scene {

namespace {

// An exception from a hook is logged and swallowed here, so one failing component does not stop
// the pass for those after it or leave a state change half done.
template <class F> void InvokeHook(F&& hook) {
    try {
        hook();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

// Lists parents before their children. Handles rather than pointers are stored because a later
// hook may destroy an object that is still waiting in the list.
void CollectObjects(GameObject& object, std::vector<Handle<GameObject>>& out) {
    out.emplace_back(object);
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        CollectObjects(object.GetChild(i), out);
    }
}

void CollectComponents(GameObject& object, std::vector<Handle<Component>>& out) {
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        out.emplace_back(object.GetComponentAt(i));
    }
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        CollectComponents(object.GetChild(i), out);
    }
}

// Walks upward from `object`, so the cost is its depth and not the size of the subtree. A null
// `object` gives false.
bool IsAncestorOrSelf(const GameObject& candidate, const GameObject* object) {
    for (; object; object = object->GetParent()) {
        if (object == &candidate) {
            return true;
        }
    }
    return false;
}

} // namespace

// ComponentList: removal leaves a hole, compaction closes the holes when no pass runs over the list.

void Scene::ComponentList::Add(Component& component, int list) {
    component._slots[list] = static_cast<int>(_items.size());
    _items.push_back(&component);
}

void Scene::ComponentList::Remove(Component& component, int list) {
    const int slot = component._slots[list];
    if (slot < 0) {
        return;
    }
    // The entry is blanked rather than erased so that a pass in progress keeps its indices.
    // Removing a component that is not listed has already returned above, so callers may remove
    // from each list without checking.
    _items[static_cast<std::size_t>(slot)] = nullptr;
    component._slots[list] = -1;
    _holes = true;
}

void Scene::ComponentList::Compact(int list) {
    if (!_holes) {
        return;
    }
    // Slides live entries down in their existing order and rewrites their slots. For example, [A,
    // null, B] becomes [A, B], and B's slot goes from 2 to 1; a stale slot would make a later
    // Remove blank the wrong entry.
    std::size_t write = 0;
    for (std::size_t read = 0; read < _items.size(); ++read) {
        if (Component* item = _items[read]) {
            item->_slots[list] = static_cast<int>(write);
            _items[write++] = item;
        }
    }
    _items.resize(write);
    _holes = false;
}

// Starts run ahead of both the fixed and the normal update, so whichever phase comes first finds
// new components started. Late update does not run starts; a component enabled during Update waits
// for a later phase to start it.
Scene::Scene(FrameLoop& loop) : _loop(loop) {
    _hookIds[0] = _loop.AddHook(FramePhase::FixedUpdate, [this] {
        RunStarts();
        RunList(FixedList, &Component::FixedUpdate);
    });
    _hookIds[1] = _loop.AddHook(FramePhase::Update, [this] {
        RunStarts();
        RunList(UpdateList, &Component::Update);
    });
    _hookIds[2] =
        _loop.AddHook(FramePhase::LateUpdate, [this] { RunList(LateList, &Component::LateUpdate); });
    _hookIds[3] = _loop.AddHook(FramePhase::EndOfFrame, [this] { RunEndOfFrame(); });
    _pauseConnection =
        _loop.ApplicationPauseChanged().Subscribe([this](FrameLoop*, const ApplicationStateArgs& args) {
            RaiseApplicationState(HookAccess::Pause, args.Value);
        });
    _focusConnection =
        _loop.ApplicationFocusChanged().Subscribe([this](FrameLoop*, const ApplicationStateArgs& args) {
            RaiseApplicationState(HookAccess::Focus, args.Value);
        });
}

Scene::~Scene() {
    // Closing the scene first makes CreateObjectInternal throw, so OnDisable and OnDestroy hooks
    // cannot add new roots while the loop below empties the list. Each pass destroys the last
    // root, which Detach takes out of _roots.
    _closing = true;
    _injector = nullptr;
    while (!_roots.empty()) {
        DestroyObjectNow(*_roots.back());
    }
    for (auto id : _hookIds) {
        _loop.RemoveHook(id);
    }
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    // A child takes its parent's live state, and a root is live unless the scene is still loading.
    // Components on an object that is not live get no hooks until GoLive and a refresh.
    return CreateObjectInternal(std::move(name), parent, parent ? parent->_live : !_loading);
}

GameObject& Scene::CreateObjectInternal(std::string name, GameObject* parent, bool live) {
    if (_closing) {
        throw std::logic_error("The scene is closing");
    }
    if (parent && (parent->_scene != this || parent->_destroying)) {
        throw std::invalid_argument(
            Format("Cannot create `{0}` under `{1}`: the parent is being destroyed or in another scene", name,
                   parent->_name));
    }
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject& result = *object;
    result._parent = parent;
    result._live = live;
    // A new object has _activeSelf true, so its hierarchy state is just that of its parent, or
    // true for a root.
    result._activeInHierarchy = !parent || parent->_activeInHierarchy;
    (parent ? parent->_children : _roots).push_back(std::move(object));
    return result;
}

// Returns the vector that owns the object, not a copy. Callers reorder or remove through it, and
// the reference follows the parent at the time of the call, so it must be fetched again after a
// move.
std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject& object) {
    return object._parent ? object._parent->_children : _roots;
}

// Hands ownership to the caller: dropping the result destroys the object and its subtree. The
// object must still be in its sibling vector, since the search result is used without a check.
// _parent is cleared after the lookup because SiblingsOf depends on it.
std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
    auto& siblings = SiblingsOf(object);
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    object._parent = nullptr;
    NoteStructureChange();
    return owned;
}

GameObject& Scene::GetRoot(std::size_t index) const {
    if (index >= _roots.size()) {
        throw std::out_of_range(Format("The scene has no root at index {0}", index));
    }
    return *_roots[index];
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : _roots) {
        if (root->_name == name) {
            return root.get();
        }
    }
    return nullptr;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) {
    // The tree is copied into handles before the first visit, so the visitor may destroy or move
    // objects. Destroyed ones are skipped, and objects created by the visitor are not visited.
    std::vector<Handle<GameObject>> objects;
    for (const auto& root : _roots) {
        CollectObjects(*root, objects);
    }
    for (auto& handle : objects) {
        if (GameObject* object = handle.Get()) {
            visit(*object);
        }
    }
}

std::size_t Scene::GetObjectCount() const {
    std::size_t count = 0;
    std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
        ++count;
        for (const auto& child : object._children) {
            visit(*child);
        }
    };
    for (const auto& root : _roots) {
        visit(*root);
    }
    return count;
}

void Scene::InjectAll(IComponentInjector& injector) {
    for (std::size_t i = 0; i < _roots.size(); ++i) {
        InjectTree(*_roots[i], injector);
    }
}

void Scene::InjectTree(GameObject& object, IComponentInjector& injector) {
    Handle<GameObject> self(object);
    for (std::size_t i = 0; i < object._components.size() && self; ++i) {
        Component& component = *object._components[i];
        // Components already marked as injected are passed over, so the walk can cover a tree in
        // which some have been handled before. The index loop rereads the size and thus also
        // reaches components that injection appends.
        if (!component._injected) {
            injector.InjectComponent(component);
        }
    }
    for (std::size_t i = 0; self && i < object._children.size(); ++i) {
        InjectTree(*object._children[i], injector);
    }
}

void Scene::BeginLifecycle() {
    _loading = false;
    std::vector<Handle<GameObject>> roots;
    // The whole scene is marked live before the first OnEnable runs, so a hook that reaches into
    // another root finds it live too. The refresh then uses handles because those hooks may add or
    // destroy roots.
    for (const auto& root : _roots) {
        GoLive(*root);
        roots.emplace_back(*root);
    }
    for (auto& root : roots) {
        if (GameObject* object = root.Get()) {
            RefreshTree(*object);
        }
    }
}

// Sets flags and runs no hooks. A RefreshTree must follow for enabled components to receive
// OnEnable.
void Scene::GoLive(GameObject& object) {
    object._live = true;
    for (auto& component : object._components) {
        component->_live = true;
    }
    for (auto& child : object._children) {
        GoLive(*child);
    }
}

GameObject& Scene::Instantiate(std::string_view templateName, GameObject* parent, bool active,
                               IComponentInjector* injector) {
    const TemplateBuilder& builder = _templates.Get(templateName);
    // The root starts out not live, so components the builder adds are stored by Attach without
    // injection or OnEnable. This lets the complete tree be built and injected before any of its
    // hooks can see it.
    GameObject& root = CreateObjectInternal(std::string(templateName), parent, false);
    // The active flag is applied before the builder runs, so children created under an inactive
    // root begin inactive in the hierarchy as well.
    root._activeSelf = active;
    UpdateActiveInHierarchy(root);
    Handle<GameObject> handle(root);
    try {
        builder(root);
        IComponentInjector* chosen = injector ? injector : _injector;
        if (chosen && handle) {
            InjectTree(root, *chosen);
        }
    } catch (...) {
        // A failed build or injection removes the partial tree before the exception goes on to the
        // caller. The handle check covers a builder that destroyed the root and then threw.
        if (handle) {
            DestroyObjectNow(root);
        }
        throw;
    }
    if (!handle) {
        throw std::logic_error(
            Format("Template `{0}` destroyed its own root while it was built", templateName));
    }
    // While the scene is loading, or under a parent that is not live, the new tree stays dormant;
    // BeginLifecycle brings it up later if it is then part of the scene's tree.
    const bool goLive = !_loading && (!parent || parent->_live);
    if (goLive) {
        GoLive(root);
        RefreshTree(root);
    }
    return root;
}

void Scene::Attach(GameObject& object, std::unique_ptr<Component> component, std::uint8_t hooks) {
    if (object._destroying) {
        throw std::logic_error(
            Format("Cannot add a component to `{0}`: it is being destroyed", object._name));
    }
    // The reference stays usable after the pointer is moved into the vector, because the component
    // itself stays at the same address on the heap.
    Component& added = *component;
    added._gameObject = &object;
    added._hooks = hooks;
    added._live = object._live && !_loading;
    object._components.push_back(std::move(component));
    NoteStructureChange();
    if (!added._live) {
        return;
    }
    // Injection runs before OnEnable so that the hook can use injected members. The handle guards
    // against an injector that destroys the component it was given.
    Handle<Component> handle(added);
    if (_injector && !added._injected) {
        _injector->InjectComponent(added);
    }
    if (handle) {
        RefreshComponent(added);
    }
}

void Scene::Reparent(GameObject& object, GameObject* parent, bool worldPositionStays) {
    // Setting the same parent again changes nothing: the object keeps its place among its
    // siblings, and a root keeps its persistent flag.
    if (parent == object._parent) {
        return;
    }
    // Without this check, moving an object under its own descendant would form a cycle cut off
    // from the roots, and the upward walks over _parent would not end.
    if (parent && IsAncestorOrSelf(object, parent)) {
        throw std::invalid_argument(
            Format("Cannot move `{0}` under `{1}`: that is the object itself or its descendant", object._name,
                   parent->_name));
    }
    if (object._destroying || (parent && (parent->_destroying || parent->_scene != this))) {
        throw std::logic_error(
            Format("Cannot move `{0}`: an object involved is being destroyed", object._name));
    }
    // The world values are read before Detach, since they depend on the old parent chain.
    const glm::vec3 position = object._transform.GetPosition();
    const glm::quat rotation = object._transform.GetRotation();
    const glm::vec3 scale = object._transform.GetLossyScale();

    std::unique_ptr<GameObject> owned = Detach(object);
    object._parent = parent;
    // Persistence belongs to roots, so a real move drops it. An object moved under a parent and
    // back to the root must be marked again.
    object._persistent = false;
    (parent ? parent->_children : _roots).push_back(std::move(owned));
    NoteStructureChange();

    if (worldPositionStays) {
        object._transform.SetPosition(position);
        object._transform.SetRotation(rotation);
        const glm::vec3 parentScale = parent ? parent->_transform.GetLossyScale() : glm::vec3(1.0f);
        glm::vec3 local;
        for (int axis = 0; axis < 3; ++axis) {
            // Local scale is the world scale divided by the parent's, per axis: 6 under a parent
            // of 3 gives 2. A zero parent axis gives 0 instead of a division by zero, and the
            // world scale on that axis is then lost.
            local[axis] = parentScale[axis] == 0.0f ? 0.0f : scale[axis] / parentScale[axis];
        }
        object._transform.SetLocalScale(local);
    }
    // Runs last, so OnEnable and OnDisable see the new parent and the final transform.
    RefreshTree(object);
}

void Scene::SetSiblingIndex(GameObject& object, int index) {
    auto& siblings = SiblingsOf(object);
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == &object; });
    const int last = static_cast<int>(siblings.size()) - 1;
    // Out-of-range indices are clamped: with four siblings, -5 means 0 and 9 means 3.
    const int target = std::clamp(index, 0, last);
    const int current = static_cast<int>(it - siblings.begin());
    if (target == current) {
        return;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    // The target counts positions after the removal, so it is the object's final index. Moving A
    // to 2 in [A, B, C, D] first leaves [B, C, D] and then gives [B, C, A, D].
    siblings.insert(siblings.begin() + target, std::move(owned));
}

void Scene::MarkPersistent(GameObject& root) {
    if (root._parent) {
        throw std::invalid_argument(
            Format("Only a root object can be persistent: `{0}` has a parent", root._name));
    }
    root._persistent = true;
}

void Scene::DestroyNonPersistent() {
    // The roots are listed first because DestroyObjectNow erases from _roots, and its hooks may
    // destroy other roots in the list.
    std::vector<Handle<GameObject>> doomed;
    for (const auto& root : _roots) {
        if (!root->_persistent) {
            doomed.emplace_back(*root);
        }
    }
    for (auto& handle : doomed) {
        if (GameObject* object = handle.Get()) {
            DestroyObjectNow(*object);
        }
    }
}

// Activation

void Scene::UpdateActiveInHierarchy(GameObject& object) {
    // Parents are computed before children, since each child reads its parent's fresh value. The
    // starting object relies on its own parent being up to date.
    object._activeInHierarchy = object._activeSelf && (!object._parent || object._parent->_activeInHierarchy);
    for (auto& child : object._children) {
        UpdateActiveInHierarchy(*child);
    }
}

// The single test for whether a component should be enabled. Code that changes one of these inputs
// must call a refresh afterwards, or _enabledState stays out of step.
bool Scene::WantsEnabled(const Component& component) {
    const GameObject& object = *component._gameObject;
    return component._enabled && component._live && !component._destroying && object._activeInHierarchy &&
           !object._destroying;
}

void Scene::RefreshTree(GameObject& root) {
    UpdateActiveInHierarchy(root);
    // Mismatches are collected before the first hook runs, because hooks may add, move or destroy
    // parts of the tree being walked. RefreshComponent tests each one again, so a component that
    // an earlier hook has put back in step gets no call.
    std::vector<Handle<Component>> changed;
    std::function<void(GameObject&)> collect = [&](GameObject& object) {
        for (auto& component : object._components) {
            if (WantsEnabled(*component) != component->_enabledState) {
                changed.emplace_back(*component);
            }
        }
        for (auto& child : object._children) {
            collect(*child);
        }
    };
    collect(root);
    for (auto& handle : changed) {
        if (Component* component = handle.Get()) {
            RefreshComponent(*component);
        }
    }
}

void Scene::RefreshComponent(Component& component) {
    const bool wanted = WantsEnabled(component);
    if (wanted == component._enabledState) {
        return;
    }
    auto life = component.LifeToken();
    // The new state is stored before the hook, so a nested refresh from within OnEnable or
    // OnDisable compares against it and does not repeat the same call.
    component._enabledState = wanted;
    if (wanted) {
        InvokeHook([&] { component.OnEnable(); });
        // OnEnable may have destroyed the component or turned it off again. The separately held
        // life token can still be read after the component is gone.
        if (life->Alive && component._enabledState) {
            AddToFrameLists(component);
        }
    } else {
        // Leaving the lists before OnDisable means a pass in progress no longer reaches the
        // component, even if it was further along in the same list.
        RemoveFromFrameLists(component);
        InvokeHook([&] { component.OnDisable(); });
    }
}

void Scene::AddToFrameLists(Component& component) {
    constexpr std::uint8_t perFrame =
        HookAccess::Start | HookAccess::FixedUpdate | HookAccess::Update | HookAccess::LateUpdate;
    // A component with any per-frame hook waits in the start list first, even when it has no Start
    // itself. One with none of them is marked as started at once. The slot checks prevent double
    // entries when OnEnable turns the component off and on again and the outer refresh then also
    // arrives here.
    if (!component._started) {
        if (component._hooks & perFrame) {
            if (component._slots[StartList] < 0) {
                _lists[StartList].Add(component, StartList);
            }
            return;
        }
        component._started = true;
    }
    if ((component._hooks & HookAccess::FixedUpdate) && component._slots[FixedList] < 0) {
        _lists[FixedList].Add(component, FixedList);
    }
    if ((component._hooks & HookAccess::Update) && component._slots[UpdateList] < 0) {
        _lists[UpdateList].Add(component, UpdateList);
    }
    if ((component._hooks & HookAccess::LateUpdate) && component._slots[LateList] < 0) {
        _lists[LateList].Add(component, LateList);
    }
}

void Scene::RemoveFromFrameLists(Component& component) {
    // The holes close at the end of the list's next pass.
    for (int list = 0; list < ListCount; ++list) {
        _lists[list].Remove(component, list);
    }
}

// Destruction

void Scene::Destroy(GameObject& object) {
    // Repeated requests in the same frame queue one entry. The object stays alive and enabled
    // until RunEndOfFrame, unless something destroys or disables it sooner.
    if (object._destroyRequested || object._destroying) {
        return;
    }
    object._destroyRequested = true;
    _pendingDestroys.push_back({Handle<GameObject>(object), nullptr});
}

void Scene::Destroy(Component& component) {
    if (component._destroyRequested || component._destroying) {
        return;
    }
    component._destroyRequested = true;
    _pendingDestroys.push_back({nullptr, Handle<Component>(component)});
}

void Scene::DestroyImmediate(GameObject& object) {
    DestroyObjectNow(object);
}

void Scene::DestroyImmediate(Component& component) {
    DestroyComponentNow(component);
}

void Scene::DestroyObjectNow(GameObject& object) {
    if (object._destroying) {
        return;
    }
    Handle<GameObject> self(object);
    std::vector<Handle<GameObject>> objects;
    CollectObjects(object, objects);
    std::vector<Handle<Component>> components;
    CollectComponents(object, components);
    // All flags are set before any hook runs. From here on CreateObject, Attach and Reparent
    // refuse these objects, so the subtree cannot grow, and WantsEnabled turns false, which makes
    // the refresh below disable what was enabled.
    for (auto& handle : objects) {
        handle->_destroying = true;
    }
    for (auto& handle : components) {
        handle->_destroying = true; // destroyed with the object: a nested request for one alone is moot
    }

    // Teardown goes in stages over the whole subtree: OnDisable, then token cancellation, then
    // OnDestroy. Thus when the first OnDestroy runs, the other components are already disabled and
    // their tokens cancelled. Each stage fetches through the handle again, since an earlier
    // callback may have destroyed the target.
    for (auto& handle : components) {
        if (Component* component = handle.Get()) {
            RefreshComponent(*component);
        }
    }
    for (auto& handle : objects) {
        if (GameObject* o = handle.Get()) {
            o->_tokenCancelled = true;
            if (o->_destroySource) {
                o->_destroySource->Cancel();
            }
        }
    }
    for (auto& handle : components) {
        if (Component* component = handle.Get()) {
            component->_tokenCancelled = true;
            if (component->_destroySource) {
                component->_destroySource->Cancel();
            }
        }
    }
    for (auto& handle : components) {
        Component* component = handle.Get();
        // A component whose own removal is already under way may have had its OnDestroy, so the
        // flag keeps the hook from running twice.
        if (component && !component->_destroyCalled) {
            component->_destroyCalled = true;
            InvokeHook([&] { component->OnDestroy(); });
        }
    }
    if (!self) {
        return; // a hook destroyed an ancestor, and this object with it
    }
    std::unique_ptr<GameObject> owned = Detach(object);
    std::function<void(GameObject&)> kill = [&](GameObject& o) {
        // Life tokens are cleared across the subtree before memory is released, so handles read
        // from a destructor already report the target as gone. The frame lists hold raw pointers
        // and must drop them here too.
        o.LifeToken()->Alive = false;
        for (auto& component : o._components) {
            RemoveFromFrameLists(*component);
            component->LifeToken()->Alive = false;
        }
        for (auto& child : o._children) {
            kill(*child);
        }
    };
    kill(*owned);
    owned.reset();
}

void Scene::DestroyComponentNow(Component& component) {
    if (component._destroying) {
        return;
    }
    component._destroying = true;
    Handle<Component> self(component);
    RefreshComponent(component);
    // OnDisable, the token callbacks and OnDestroy can each destroy the owning object and this
    // component with it. The reference is therefore tested again after each of them before it is
    // used.
    if (!self) {
        return;
    }
    component._tokenCancelled = true;
    if (component._destroySource) {
        component._destroySource->Cancel();
    }
    if (!self) {
        return;
    }
    component._destroyCalled = true;
    InvokeHook([&] { component.OnDestroy(); });
    if (!self) {
        return;
    }
    RemoveFromFrameLists(component);
    auto& owner = component._gameObject->_components;
    auto it = std::find_if(owner.begin(), owner.end(), [&](const auto& c) { return c.get() == &component; });
    // The component is taken out of the owner's vector before it is destroyed, so its destructor
    // runs when the object no longer lists it.
    std::unique_ptr<Component> owned = std::move(*it);
    owner.erase(it);
    NoteStructureChange();
    owned->LifeToken()->Alive = false;
    owned.reset();
}

// Frame dispatch

void Scene::RunStarts() {
    ComponentList& list = _lists[StartList];
    if (list.IsEmpty()) {
        return;
    }
    ++_running[StartList];
    // The size is read on each step, so a component enabled by another's Start is appended and
    // started in this same pass.
    for (std::size_t i = 0; i < list.Size(); ++i) {
        Component* component = list.At(i);
        if (!component) {
            continue;
        }
        list.Remove(*component, StartList);
        // Set before the hook so that turning the component off and on inside Start sends it to
        // the update lists rather than back for a second Start.
        component->_started = true;
        auto life = component->LifeToken();
        if (component->_hooks & HookAccess::Start) {
            InvokeHook([&] { component->Start(); });
        }
        if (life->Alive && component->_enabledState) {
            AddToFrameLists(*component);
        }
    }
    --_running[StartList];
    list.Compact(StartList);
}

void Scene::RunList(ListIndex index, void (Component::*hook)()) {
    ComponentList& list = _lists[index];
    ++_running[index];
    // The count is fixed up front: components added during the pass land behind it and wait for
    // the next one, while those removed show up as null and are skipped.
    const std::size_t count = list.Size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = list.At(i)) {
            InvokeHook([&] { (component->*hook)(); });
        }
    }
    // A hook may cause the same list to run again from inside a pass. Closing holes waits for the
    // outermost pass, since moving entries would shift the indices an outer loop still uses.
    if (--_running[index] == 0) {
        list.Compact(index);
    }
}

void Scene::RunEndOfFrame() {
    for (std::size_t i = 0; i < _pendingDestroys.size(); ++i) {
        // The entry is copied because a hook may call Destroy and make the vector reallocate. Such
        // new requests are handled in this same loop. An entry whose target was already destroyed
        // resolves to nothing in both branches.
        PendingDestroy pending = _pendingDestroys[i];
        if (GameObject* object = pending.TargetObject.Get()) {
            DestroyObjectNow(*object);
        } else if (Component* component = pending.TargetComponent.Get()) {
            DestroyComponentNow(*component);
        }
    }
    _pendingDestroys.clear();
}

void Scene::RaiseApplicationState(std::uint8_t hook, bool value) {
    std::vector<Handle<Component>> targets;
    ForEachObject([&](GameObject& object) {
        for (auto& component : object._components) {
            if ((component->_hooks & hook) && component->_enabledState) {
                targets.emplace_back(*component);
            }
        }
    });
    for (auto& handle : targets) {
        Component* component = handle.Get();
        // An earlier target's hook may have disabled or destroyed this one since the list was
        // made, so the state is tested again right before the call.
        if (!component || !component->_enabledState) {
            continue;
        }
        if (hook == HookAccess::Pause) {
            InvokeHook([&] { component->OnApplicationPause(value); });
        } else {
            InvokeHook([&] { component->OnApplicationFocus(value); });
        }
    }
}

} // namespace engine::scene
