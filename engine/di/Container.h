#pragma once

#include "engine/di/TypeName.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// A small dependency-injection container.
//
// Bindings (every binding is one shared instance):
//   container.Bind<Foo>();                                   // Foo, created on first resolve
//   container.Bind<Foo>().NonLazy();                         // created when the container runs
//   container.BindInterfacesAndSelfTo<Impl, IFoo, IBar>();   // Impl, IFoo and IBar share one Impl
//   container.Bind<IFoo>().To<Impl>();                       // only IFoo, to an Impl
//   container.Bind<IFoo>().FromInstance(sceneComponent);     // an object made elsewhere (not owned)
//   container.Bind<Foo>().FromFactory([](Injector& i) { return std::make_unique<Foo>(*i.Resolve<Bar>()); });
//   container.BindByPlatform<IFoo>().OnAndroid<A>().OnOther<B>();  // no binding on an iPhone
//
// Injection is explicit and two-phase. A class declares its collaborators in
//   void Inject(engine::di::Injector& injector) { _bar = injector.Resolve<Bar>(); }
// and may declare a hook `void OnInjected()`. (Keep them private by befriending engine::di::Access.)
// Both are found on the static type of what is injected: a base class whose kinds add collaborators
// makes them virtual (screens made with new and injected through their base, for example).
// The container creates the object, calls Inject, then OnInjected. A collaborator resolved from Inject is
// created, injected and has its OnInjected run before Resolve returns, so collaborators' hooks run before
// their dependent's hook (a collaborator subscribes to a shared event before its dependent does).
// A cycle through Inject is resolved with the instance already created (its injection may still be under
// way); a cycle through factories (constructor dependencies) is an error naming the chain.
//
// Resolve answers a pointer owned by the container (or, for FromInstance, by whoever made it). It stays
// valid until the container is destroyed.
//
// Run() creates, in binding order, every NonLazy binding and every binding whose class is an ITickable.
// Tickables are ticked in binding order in the frame loop's ServiceTick phase. Dispose() stops the ticks
// and calls IDisposable::Dispose on the instances the container created, in the reverse of the order in
// which they were completed (created and injected): a service goes before the collaborators it was
// injected with. Destroying the container deletes its instances in that same order. Instances given with
// FromInstance are injected once (on first resolve, at Run when NonLazy, or with their scene) and are
// neither disposed nor deleted.
//
// Errors: a missing binding, an ambiguous one, a missing instance and a constructor cycle throw
// ResolveException; the message names the type and who asked, with readable type names.
// Single-threaded: use it on the frame loop's thread.
namespace engine::di {

class Container;
class Injector;

// A service ticked once per frame while its container runs.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

// A service that holds pending work; Dispose cancels it when its container is disposed.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// Fills a container with bindings.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Container& container) = 0;
};

enum class PlatformKind { Android, IPhone, Other };

class ResolveException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

// Finds whether a class declares a member of a name, whatever its access: the name is ambiguous in a
// class that derives from both.
struct InjectName {
    void Inject();
};
struct OnInjectedName {
    void OnInjected();
};
template <class T> struct InjectProbe : T, InjectName {};
template <class T> struct OnInjectedProbe : T, OnInjectedName {};
template <class T> constexpr bool DeclaresInject() {
    if constexpr (std::is_class_v<T> && !std::is_final_v<T>) {
        return !requires {
            &InjectProbe<T>::Inject;
        };
    } else {
        return false;
    }
}
template <class T> constexpr bool DeclaresOnInjected() {
    if constexpr (std::is_class_v<T> && !std::is_final_v<T>) {
        return !requires {
            &OnInjectedProbe<T>::OnInjected;
        };
    } else {
        return false;
    }
}

} // namespace detail

// Calls a class's Inject and OnInjected. A class may befriend it to keep them private. Declaring them
// out of its reach (private without the friendship, or Inject with other parameters) does not compile.
struct Access {
    template <class T> static constexpr bool HasInject = requires(T& object, Injector& injector) {
        object.Inject(injector);
    };
    template <class T> static constexpr bool HasOnInjected = requires(T& object) { object.OnInjected(); };

    template <class T> static void Run(T& object, Injector& injector) {
        static_assert(
            !detail::DeclaresInject<T>() || HasInject<T>,
            "Inject must be callable with an engine::di::Injector& (public, or befriend engine::di::Access)");
        static_assert(
            !detail::DeclaresOnInjected<T>() || HasOnInjected<T>,
            "OnInjected must be callable without arguments (public, or befriend engine::di::Access)");
        if constexpr (HasInject<T>) {
            object.Inject(injector);
        }
        if constexpr (HasOnInjected<T>) {
            object.OnInjected();
        }
    }
};

namespace detail {

std::size_t NextTypeId();
template <class T> std::size_t TypeId() {
    static const std::size_t id = NextTypeId();
    return id;
}

using Caster = void* (*)(void*);
template <class TImpl, class TContract> void* Cast(void* instance) {
    return static_cast<TContract*>(static_cast<TImpl*>(instance));
}

enum class ProviderState : std::uint8_t { Empty, Constructing, Injecting, Ready, Failed };

// The source of one shared instance, reachable through one or more contracts.
struct Provider {
    std::size_t BindingIndex = 0;
    const std::string* ContractName = nullptr;
    const std::string* ImplName = nullptr;
    std::vector<std::pair<std::size_t, Caster>> Contracts; // (contract type id, impl -> contract)
    std::function<void*(Injector&)> Create;
    void (*Delete)(void*) = nullptr;
    void (*InjectInstance)(Container&, void*) = nullptr;
    Caster AsTickable = nullptr;
    Caster AsDisposable = nullptr;
    bool HasGiven = false;
    void* Given = nullptr;
    bool Eager = false;
    ProviderState State = ProviderState::Empty;
    void* Instance = nullptr;
    std::exception_ptr Failure;
};

struct ContractEntry {
    Provider* Source;
    std::size_t Slot;
};

} // namespace detail

// What an Inject method resolves its collaborators with.
class Injector {
public:
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;

    // The one instance bound to T. Throws ResolveException when none or several are bound.
    template <class T> T* Resolve();
    // As Resolve, or nullptr when nothing is bound to T.
    template <class T> T* TryResolve();
    // Every instance bound to T, in binding order (empty when none).
    template <class T> std::vector<T*> ResolveAll();
    Container& GetContainer() const { return _container; }

private:
    friend class Container;
    explicit Injector(Container& container) : _container(container) {}
    Container& _container;
};

template <class... TContracts> class BindingBuilder {
    static_assert(sizeof...(TContracts) > 0, "Bind needs at least one contract");

public:
    // The contracts are served by a TImpl, made with its default constructor.
    template <class TImpl> BindingBuilder& To() {
        static_assert(std::is_default_constructible_v<TImpl> && !std::is_abstract_v<TImpl>,
                      "To<T> needs a concrete, default-constructible class; use FromFactory otherwise");
        SetImpl<TImpl>();
        _provider->Create = [](Injector&) -> void* {
            return new TImpl();
        };
        _provider->Delete = [](void* instance) {
            delete static_cast<TImpl*>(instance);
        };
        _provider->HasGiven = false;
        _provider->Given = nullptr;
        return *this;
    }

    // The contracts are served by an object made elsewhere; the container does not own it. A null
    // instance (a missing scene reference) is reported when the binding is resolved.
    template <class TImpl> BindingBuilder& FromInstance(TImpl* instance) {
        SetImpl<TImpl>();
        _provider->Create = nullptr;
        _provider->Delete = nullptr;
        _provider->AsDisposable = nullptr;
        _provider->HasGiven = true;
        _provider->Given = instance;
        return *this;
    }
    template <class TImpl> BindingBuilder& FromInstance(TImpl& instance) { return FromInstance(&instance); }

    // The contracts are served by what `factory(injector)` makes: a std::unique_ptr<TImpl>. Constructor
    // dependencies are resolved inside the factory.
    template <class F> BindingBuilder& FromFactory(F factory) {
        using Made = std::invoke_result_t<F&, Injector&>;
        using TImpl = typename Made::element_type;
        static_assert(std::is_same_v<Made, std::unique_ptr<TImpl>>, "A factory returns a std::unique_ptr");
        SetImpl<TImpl>();
        _provider->Create = [factory = std::move(factory)](Injector& injector) mutable -> void* {
            std::unique_ptr<TImpl> made = factory(injector);
            if (!made) {
                throw ResolveException("The factory of `" + TypeName<TImpl>() + "` made nothing");
            }
            return made.release();
        };
        _provider->Delete = [](void* instance) {
            delete static_cast<TImpl*>(instance);
        };
        _provider->HasGiven = false;
        _provider->Given = nullptr;
        return *this;
    }

    // Created when the container runs, after every installer, in binding order.
    BindingBuilder& NonLazy() {
        _provider->Eager = true;
        return *this;
    }

private:
    friend class Container;
    BindingBuilder(Container& container, detail::Provider& provider)
        : _container(&container), _provider(&provider) {}

    template <class TImpl> void SetImpl();

    Container* _container;
    detail::Provider* _provider;
};

// Makes a binding only for the platform the container is set to.
template <class TContract> class PlatformBindingBuilder {
public:
    template <class TImpl> PlatformBindingBuilder& OnAndroid() { return On<TImpl>(PlatformKind::Android); }
    template <class TImpl> PlatformBindingBuilder& OnIPhone() { return On<TImpl>(PlatformKind::IPhone); }
    // Any other platform: Linux, desktop editors.
    template <class TImpl> PlatformBindingBuilder& OnOther() { return On<TImpl>(PlatformKind::Other); }
    PlatformBindingBuilder& NonLazy() {
        _nonLazy = true;
        if (_binding) {
            _binding->NonLazy();
        }
        return *this;
    }
    bool IsBound() const { return _binding.has_value(); }

private:
    friend class Container;
    explicit PlatformBindingBuilder(Container& container) : _container(&container) {}
    template <class TImpl> PlatformBindingBuilder& On(PlatformKind platform);

    Container* _container;
    std::optional<BindingBuilder<TContract>> _binding;
    bool _nonLazy = false;
};

class Container final : public scene::IComponentInjector {
public:
    // Ticks run on `loop` (none: call Tick yourself).
    explicit Container(FrameLoop* loop = FrameLoop::TryCurrent());
    // Disposes, then deletes the instances the container created.
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // The platform that BindByPlatform chooses for; Other by default.
    void SetPlatform(PlatformKind platform) { _platform = platform; }
    PlatformKind GetPlatform() const { return _platform; }
    // The scene that InstantiateTemplate builds in.
    void SetScene(scene::Scene* scene) { _scene = scene; }
    scene::Scene* GetScene() const { return _scene; }

    // A binding of one shared instance for all the contracts. With a single concrete, default-
    // constructible contract it is bound to itself; otherwise name its source with To, FromInstance or
    // FromFactory. Throws std::logic_error once the container has run.
    template <class... TContracts> BindingBuilder<TContracts...> Bind();
    template <class TImpl, class... TInterfaces>
    BindingBuilder<TImpl, TInterfaces...> BindInterfacesAndSelfTo() {
        auto builder = Bind<TImpl, TInterfaces...>();
        builder.template To<TImpl>();
        return builder;
    }
    template <class TContract> PlatformBindingBuilder<TContract> BindByPlatform() {
        return PlatformBindingBuilder<TContract>(*this);
    }
    void Install(IInstaller& installer) { installer.InstallBindings(*this); }

    template <class T> T* Resolve();
    template <class T> T* TryResolve();
    template <class T> std::vector<T*> ResolveAll();
    template <class T> bool HasBinding() const {
        const std::size_t id = detail::TypeId<T>();
        return id < _contracts.size() && !_contracts[id].empty();
    }
    std::size_t GetBindingCount() const { return _providers.size(); }

    // Injects an object made elsewhere (for example a screen made with new): Inject, then OnInjected. A
    // component is injected at most once.
    template <class T> void Inject(T& object);
    void InjectComponent(scene::Component& component) override;
    // Every component of the tree that is not injected yet, depth first.
    void InjectGameObject(scene::GameObject& root);
    // Builds a registered template in the container's scene, injecting the whole tree before any of it
    // is enabled. Throws std::logic_error without a scene.
    scene::GameObject& InstantiateTemplate(std::string_view templateName, scene::GameObject* parent = nullptr,
                                           bool active = true);

    // Closes the bindings, creates the NonLazy and ticked bindings in binding order and starts ticking.
    void Run();
    bool HasRun() const { return _hasRun; }
    // Ticks every ticked service in binding order (the ServiceTick phase calls it).
    void Tick();
    std::size_t GetTickableCount() const { return _tickables.size(); }
    void Dispose();
    bool IsDisposed() const { return _disposed; }

private:
    template <class... TContracts> friend class BindingBuilder;

    struct Frame {
        const std::string* Name;
        detail::Provider* Source;
        bool Constructing;
    };
    class FrameScope {
    public:
        FrameScope(Container& container, const std::string* name, detail::Provider* source, bool constructing)
            : _container(container) {
            _container._stack.push_back({name, source, constructing});
        }
        ~FrameScope() { _container._stack.pop_back(); }
        void EndConstruction() { _container._stack.back().Constructing = false; }

    private:
        Container& _container;
    };

    template <class TImpl> static void InjectCreated(Container& container, void* instance) {
        TImpl& object = *static_cast<TImpl*>(instance);
        if constexpr (std::is_base_of_v<scene::Component, TImpl>) {
            container.InjectComponentBody(object);
        } else {
            Access::Run(object, container._injector);
        }
    }

    std::vector<detail::ContractEntry>& EntriesFor(std::size_t typeId);
    void* Provide(detail::Provider& provider);
    void RegisterTickable(detail::Provider& provider);
    void InjectComponentBody(scene::Component& component);
    const std::string& Requester() const;
    [[noreturn]] void ThrowMissing(const std::string& name) const;
    [[noreturn]] void ThrowAmbiguous(const std::string& name) const;
    [[noreturn]] void ThrowConstructorCycle(const detail::Provider& provider) const;

    FrameLoop* _loop;
    Injector _injector{*this};
    PlatformKind _platform = PlatformKind::Other;
    scene::Scene* _scene = nullptr;
    detail::Provider _self;
    std::vector<std::unique_ptr<detail::Provider>> _providers;
    std::vector<std::vector<detail::ContractEntry>> _contracts; // by contract type id
    std::vector<detail::Provider*> _completed;                  // owned instances, in completion order
    std::vector<std::pair<std::size_t, ITickable*>> _tickables; // by binding index
    std::vector<Frame> _stack;
    FrameLoop::HookId _tickHook = 0;
    bool _hasRun = false;
    bool _disposed = false;
};

// Definitions

template <class... TContracts> template <class TImpl> void BindingBuilder<TContracts...>::SetImpl() {
    static_assert((std::is_base_of_v<TContracts, TImpl> && ...),
                  "The bound class must derive from every contract");
    std::size_t slot = 0;
    ((_provider->Contracts[slot++].second = &detail::Cast<TImpl, TContracts>), ...);
    _provider->ImplName = &TypeName<TImpl>();
    _provider->InjectInstance = &Container::InjectCreated<TImpl>;
    if constexpr (std::is_base_of_v<ITickable, TImpl>) {
        _provider->AsTickable = &detail::Cast<TImpl, ITickable>;
    } else {
        _provider->AsTickable = nullptr;
    }
    if constexpr (std::is_base_of_v<IDisposable, TImpl>) {
        _provider->AsDisposable = &detail::Cast<TImpl, IDisposable>;
    } else {
        _provider->AsDisposable = nullptr;
    }
}

template <class TContract>
template <class TImpl>
PlatformBindingBuilder<TContract>& PlatformBindingBuilder<TContract>::On(PlatformKind platform) {
    if (platform != _container->GetPlatform()) {
        return *this;
    }
    if (_binding) {
        throw std::logic_error("Two platform bindings of `" + TypeName<TContract>() + "` for one platform");
    }
    _binding.emplace(_container->template Bind<TContract>());
    _binding->template To<TImpl>();
    if (_nonLazy) {
        _binding->NonLazy();
    }
    return *this;
}

template <class... TContracts> BindingBuilder<TContracts...> Container::Bind() {
    if (_hasRun) {
        throw std::logic_error("Bindings are closed once the container has run");
    }
    using First = std::tuple_element_t<0, std::tuple<TContracts...>>;
    auto provider = std::make_unique<detail::Provider>();
    provider->BindingIndex = _providers.size();
    provider->ContractName = &TypeName<First>();
    provider->ImplName = provider->ContractName;
    (provider->Contracts.push_back({detail::TypeId<TContracts>(), nullptr}), ...);
    for (std::size_t slot = 0; slot < provider->Contracts.size(); ++slot) {
        EntriesFor(provider->Contracts[slot].first).push_back({provider.get(), slot});
    }
    BindingBuilder<TContracts...> builder(*this, *provider);
    _providers.push_back(std::move(provider));
    if constexpr (sizeof...(TContracts) == 1 && std::is_default_constructible_v<First> &&
                  !std::is_abstract_v<First>) {
        builder.template To<First>();
    }
    return builder;
}

template <class T> T* Container::Resolve() {
    const std::size_t id = detail::TypeId<T>();
    if (id < _contracts.size()) {
        const auto& entries = _contracts[id];
        if (entries.size() == 1) {
            detail::Provider& source = *entries[0].Source;
            void* instance = source.State == detail::ProviderState::Ready ? source.Instance : Provide(source);
            return static_cast<T*>(source.Contracts[entries[0].Slot].second(instance));
        }
        if (entries.size() > 1) {
            ThrowAmbiguous(TypeName<T>());
        }
    }
    ThrowMissing(TypeName<T>());
}

template <class T> T* Container::TryResolve() {
    return HasBinding<T>() ? Resolve<T>() : nullptr;
}

template <class T> std::vector<T*> Container::ResolveAll() {
    std::vector<T*> result;
    const std::size_t id = detail::TypeId<T>();
    if (id >= _contracts.size()) {
        return result;
    }
    const auto entries = _contracts[id]; // a copy: resolving cannot add bindings, but stays safe if it did
    result.reserve(entries.size());
    for (const auto& entry : entries) {
        void* instance = Provide(*entry.Source);
        result.push_back(static_cast<T*>(entry.Source->Contracts[entry.Slot].second(instance)));
    }
    return result;
}

template <class T> void Container::Inject(T& object) {
    FrameScope scope(*this, &TypeName(typeid(object)), nullptr, false);
    if constexpr (std::is_base_of_v<scene::Component, T>) {
        InjectComponentBody(object);
    } else {
        Access::Run(object, _injector);
    }
}

template <class T> T* Injector::Resolve() {
    return _container.Resolve<T>();
}
template <class T> T* Injector::TryResolve() {
    return _container.TryResolve<T>();
}
template <class T> std::vector<T*> Injector::ResolveAll() {
    return _container.ResolveAll<T>();
}

} // namespace engine::di
