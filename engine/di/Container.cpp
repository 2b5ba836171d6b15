/*
 * Runs the life cycle of bound services: lazy creation, two-phase injection, ticking, disposal and
 * deletion. Resolving a service that is not ready goes through Provide, which takes its provider
 * from Empty through Constructing and Injecting to Ready; factories and Inject methods re-enter it
 * for their own collaborators. A stack of frames records who is asking, and the error messages are
 * built from it. The order in which created instances complete decides, reversed, how Dispose and
 * the destructor take them down.
 */
#include "engine/di/Container.h"

#include "engine/log/Log.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <atomic>

namespace engine::di {

namespace detail {
// Each type takes its id once, through the static in TypeId, so ids are dense enough to index a
// vector. Relaxed order suffices because only uniqueness matters.
std::size_t NextTypeId() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace detail

namespace {

std::string Quote(const std::string& name) {
    return "`" + name + "`";
}

} // namespace

Container::Container(FrameLoop* loop) : _loop(loop) {
    // The container serves itself from a provider that starts out Ready, so Provide returns it at
    // once and its null InjectInstance is never called.
    _self.ContractName = &TypeName<Container>();
    _self.ImplName = _self.ContractName;
    _self.Contracts.push_back({detail::TypeId<Container>(), &detail::Cast<Container, Container>});
    _self.HasGiven = true;
    _self.Given = this;
    _self.Instance = this;
    _self.State = detail::ProviderState::Ready;
    EntriesFor(detail::TypeId<Container>()).push_back({&_self, 0});
}

Container::~Container() {
    Dispose();
    for (std::size_t i = _completed.size(); i-- > 0;) {
        detail::Provider& provider = *_completed[i];
        void* instance = std::exchange(provider.Instance, nullptr);
        // Reset before the delete, so a destructor that resolves this service gets the disposed
        // exception and not a dangling pointer.
        provider.State = detail::ProviderState::Empty;
        if (instance && provider.Delete) {
            provider.Delete(instance);
        }
    }
}

std::vector<detail::ContractEntry>& Container::EntriesFor(std::size_t typeId) {
    // Id 7 on a table of 3 lists grows it to 8. Growth can move the lists, so a returned reference
    // holds only until the next one.
    if (typeId >= _contracts.size()) {
        _contracts.resize(typeId + 1);
    }
    return _contracts[typeId];
}

const std::string& Container::Requester() const {
    return _stack.empty() ? TypeName<Container>() : *_stack.back().Name;
}

void Container::ThrowMissing(const std::string& name) const {
    std::string message = Format("No binding for `{0}` (asked by `{1}`)", name, Requester());
    // With A injecting B and B asking for an unbound C, the message ends in "resolving `A` -> `B`
    // -> `C`".
    if (_stack.size() > 1) {
        std::string path;
        for (const auto& frame : _stack) {
            path += Quote(*frame.Name) + " -> ";
        }
        message += ", resolving " + path + Quote(name);
    }
    throw ResolveException(message);
}

void Container::ThrowAmbiguous(const std::string& name) const {
    throw ResolveException(Format("Several bindings for `{0}` (asked by `{1}`); resolve them with ResolveAll",
                                  name, Requester()));
}

void Container::ThrowConstructorCycle(const detail::Provider& provider) const {
    std::string chain;
    bool inCycle = false;
    for (const auto& frame : _stack) {
        // Frames below the repeated provider are left out: with X, A, B on the stack and A asked
        // for again, the chain reads `A` -> `B` -> `A`.
        inCycle = inCycle || frame.Source == &provider;
        if (inCycle) {
            chain += Quote(*frame.Name) + " -> ";
        }
    }
    chain += Quote(*provider.ImplName);
    throw ResolveException("Dependency cycle through a constructor: " + chain);
}

void* Container::Provide(detail::Provider& provider) {
    using State = detail::ProviderState;
    switch (provider.State) {
    case State::Ready:
    case State::Injecting: // a cycle through Inject: the instance exists already
        return provider.Instance;
    case State::Failed:
        std::rethrow_exception(provider.Failure);
    case State::Constructing:
        ThrowConstructorCycle(provider);
    case State::Empty:
        break;
    }

    if (provider.HasGiven) {
        if (!provider.Given) {
            throw ResolveException(Format("The instance bound to `{0}` is missing (asked by `{1}`)",
                                          *provider.ContractName, Requester()));
        }
        FrameScope scope(*this, provider.ImplName, &provider, false);
        provider.Instance = provider.Given;
        provider.State = State::Injecting;
        try {
            provider.InjectInstance(*this, provider.Instance);
        } catch (...) {
            provider.State = State::Failed;
            provider.Failure = std::current_exception();
            throw;
        }
        provider.State = State::Ready;
        RegisterTickable(provider);
        return provider.Instance;
    }

    if (!provider.Create) {
        throw ResolveException(
            Format("The binding of `{0}` names no class, instance or factory (asked by `{1}`)",
                   *provider.ContractName, Requester()));
    }
    if (_disposed) {
        throw ResolveException(Format("The container is disposed: cannot create `{0}` (asked by `{1}`)",
                                      *provider.ImplName, Requester()));
    }
    FrameScope scope(*this, provider.ImplName, &provider, true);
    provider.State = State::Constructing;
    void* instance = nullptr;
    try {
        instance = provider.Create(_injector);
    } catch (...) {
        // A failed creation leaves no instance, so the next resolve tries again. A failed
        // injection is kept and rethrown on later resolves, since collaborators may already hold
        // the pointer.
        provider.State = State::Empty;
        throw;
    }
    provider.Instance = instance;
    provider.State = State::Injecting;
    scope.EndConstruction();
    try {
        provider.InjectInstance(*this, instance);
    } catch (...) {
        provider.State = State::Failed;
        provider.Failure = std::current_exception();
        _completed.push_back(&provider); // still owned: deleted with the container
        throw;
    }
    provider.State = State::Ready;
    // Appended only after injection: when A resolves B in its Inject, B is listed first, so the
    // reverse walks reach A before B.
    _completed.push_back(&provider);
    RegisterTickable(provider);
    return instance;
}

void Container::RegisterTickable(detail::Provider& provider) {
    if (!provider.AsTickable || _disposed) {
        return;
    }
    auto* tickable = static_cast<ITickable*>(provider.AsTickable(provider.Instance));
    // Services can be resolved out of binding order: with indexes 0, 2 and 5 listed, index 3 goes
    // in before 5.
    auto at = std::upper_bound(_tickables.begin(), _tickables.end(), provider.BindingIndex,
                               [](std::size_t index, const auto& entry) { return index < entry.first; });
    _tickables.insert(at, {provider.BindingIndex, tickable});
}

void Container::InjectComponent(scene::Component& component) {
    if (component._injected) {
        return;
    }
    FrameScope scope(*this, &TypeName(typeid(component)), nullptr, false);
    InjectComponentBody(component);
}

void Container::InjectComponentBody(scene::Component& component) {
    if (component._injected) {
        return;
    }
    // Set before Inject, so a cycle that comes back to this component returns instead of injecting
    // it twice.
    component._injected = true;
    component.Inject(_injector);
    component.OnInjected();
}

void Container::InjectGameObject(scene::GameObject& root) {
    // Inject can run arbitrary code, so the handle is tested before root is read on each pass, and
    // the counts are read afresh.
    scene::Handle<scene::GameObject> self(root);
    for (std::size_t i = 0; self && i < root.GetComponentCount(); ++i) {
        InjectComponent(root.GetComponentAt(i));
    }
    for (std::size_t i = 0; self && i < root.GetChildCount(); ++i) {
        InjectGameObject(root.GetChild(i));
    }
}

scene::GameObject& Container::InstantiateTemplate(std::string_view templateName, scene::GameObject* parent,
                                                  bool active) {
    if (!_scene) {
        throw std::logic_error(Format("Cannot instantiate `{0}`: the container has no scene", templateName));
    }
    return _scene->Instantiate(templateName, parent, active, this);
}

void Container::Run() {
    if (_hasRun) {
        throw std::logic_error("The container has already run");
    }
    // Set before anything is created, so a Bind made from a constructor or Inject throws and the
    // provider list cannot grow under the loop.
    _hasRun = true;
    for (std::size_t i = 0; i < _providers.size(); ++i) {
        detail::Provider& provider = *_providers[i];
        if (provider.Eager || provider.AsTickable) {
            Provide(provider);
        }
    }
    // Hooked up only after the loop, so no frame ticks a partly created set; a service may also
    // have disposed the container meanwhile.
    if (_loop && !_disposed) {
        _tickHook = _loop->AddHook(FramePhase::ServiceTick, [this] { Tick(); });
    }
}

void Container::Tick() {
    // The size is read on every pass: a Tick that disposes the container clears the list, which
    // ends the loop.
    for (std::size_t i = 0; i < _tickables.size(); ++i) {
        try {
            _tickables[i].second->Tick();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

void Container::Dispose() {
    if (_disposed) {
        return;
    }
    // Set first, so a nested Dispose returns at once and services shutting down can still resolve
    // ready instances but cannot create new ones.
    _disposed = true;
    if (_loop && _tickHook) {
        _loop->RemoveHook(_tickHook);
        _tickHook = 0;
    }
    _tickables.clear();
    for (std::size_t i = _completed.size(); i-- > 0;) {
        detail::Provider& provider = *_completed[i];
        if (!provider.AsDisposable || !provider.Instance) {
            continue;
        }
        // An exception is logged and the walk goes on, so one failing service does not keep the
        // others from being disposed.
        try {
            static_cast<IDisposable*>(provider.AsDisposable(provider.Instance))->Dispose();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

} // namespace engine::di
