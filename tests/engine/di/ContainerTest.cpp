/*
 * Binds small types to a dependency injection container, runs it, resolves them and compares what
 * happened with a trace. The types append to one global list from their constructors, hooks, ticks
 * and destructors, so its content shows the order of events. Bindings come first, then Run, then
 * Resolve. For a type with hooks the container calls Inject, which may resolve further types, and
 * then OnInjected. The fixture's container is tied to a frame loop that the tests step by hand.
 */
#include "engine/di/Container.h"
#include "engine/events/Event.h"
#include "engine/loop/FrameLoop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::di;
using ::testing::HasSubstr;

namespace {

// Shared by the types below and the tests. SetUp clears it, and a test clears it again where just
// the later events matter.
std::vector<std::string> trace;

struct IFirst {
    virtual ~IFirst() = default;
};
struct ISecond {
    virtual ~ISecond() = default;
};
// With two polymorphic bases, the IFirst and ISecond parts have different addresses, so the
// container must convert the pointer for each interface.
struct Both : IFirst, ISecond {
    Both() { trace.push_back("Both created"); }
};

struct Eager {
    Eager() { trace.push_back("Eager created"); }
};
struct Lazy {
    Lazy() { trace.push_back("Lazy created"); }
};

struct ILaunchTask {
    virtual ~ILaunchTask() = default;
    virtual std::string Name() const = 0;
};
struct LoaderTask : ILaunchTask {
    std::string Name() const override { return "Loader"; }
};
struct InventoryTask : ILaunchTask {
    std::string Name() const override { return "Inventory"; }
};
struct AdsTask : ILaunchTask {
    std::string Name() const override { return "Ads"; }
};

// A shared event and three services that subscribe to it from their hooks.
struct SharedEvents {
    Event<EmptyArgs> Fetched;
};
// Inject just stores the pointer and OnInjected uses it. As the handler is subscribed in the hook,
// the order of the hooks decides the order in which handlers run.
struct Collaborator {
    SharedEvents* events = nullptr;
    void Inject(Injector& injector) { events = injector.Resolve<SharedEvents>(); }
    void OnInjected() {
        trace.push_back("Collaborator hook");
        events->Fetched.Subscribe(
            [](const void*, const EmptyArgs&) { trace.push_back("Collaborator handles"); });
    }
};
struct Helper {
    Collaborator* collaborator = nullptr;
    void Inject(Injector& injector) { collaborator = injector.Resolve<Collaborator>(); }
    void OnInjected() { trace.push_back("Helper hook"); }
};
// Asks for the helper before the collaborator, although the helper needs the collaborator too. The
// collaborator must therefore be complete by the time the helper's hook runs.
struct Dependent {
    SharedEvents* events = nullptr;
    Helper* helper = nullptr;
    Collaborator* collaborator = nullptr;
    void Inject(Injector& injector) {
        events = injector.Resolve<SharedEvents>();
        helper = injector.Resolve<Helper>();
        collaborator = injector.Resolve<Collaborator>();
    }
    void OnInjected() {
        trace.push_back("Dependent hook");
        events->Fetched.Subscribe(
            [](const void*, const EmptyArgs&) { trace.push_back("Dependent handles"); });
    }
};

// Declared ahead because the two types name each other; CycleA::Inject is defined below, once
// CycleB is complete.
struct CycleB;
struct CycleA {
    CycleB* b = nullptr;
    int created = 0;
    void Inject(Injector& injector);
};
struct CycleB {
    CycleA* a = nullptr;
    void Inject(Injector& injector) { a = injector.Resolve<CycleA>(); }
};
void CycleA::Inject(Injector& injector) {
    b = injector.Resolve<CycleB>();
}

// Each constructor needs a finished object of the other type, so neither can be built first.
// CycleA and CycleB differ in that both can exist before their members are filled.
struct MadeX;
struct MadeY {
    explicit MadeY(MadeX&) {}
};
struct MadeX {
    explicit MadeX(MadeY&) {}
};

struct Missing {};
struct NeedsMissing {
    void Inject(Injector& injector) { injector.Resolve<Missing>(); }
};
// Adds a second level above NeedsMissing, so an error message can be checked for the whole route
// and not just for the last asker.
struct Outer {
    void Inject(Injector& injector) { injector.Resolve<NeedsMissing>(); }
};

struct INotifications {
    virtual ~INotifications() = default;
    virtual std::string Kind() const = 0;
};
struct AndroidNotifications : INotifications {
    std::string Kind() const override { return "android"; }
};
struct EmptyNotifications : INotifications {
    std::string Kind() const override { return "empty"; }
};

struct TickedFirst : ITickable {
    void Tick() override { trace.push_back("first tick"); }
};
struct TickedSecond : ITickable {
    TickedSecond() { trace.push_back("second created"); }
    void Tick() override { trace.push_back("second tick"); }
};

// Dispose and the destructor leave separate entries, which lets a test see that every disposal
// comes before the first deletion.
struct DisposedLeaf : IDisposable {
    void Dispose() override { trace.push_back("leaf disposed"); }
    ~DisposedLeaf() override { trace.push_back("leaf deleted"); }
};
struct DisposedRoot : IDisposable {
    DisposedLeaf* leaf = nullptr;
    void Inject(Injector& injector) { leaf = injector.Resolve<DisposedLeaf>(); }
    void Dispose() override { trace.push_back("root disposed"); }
    ~DisposedRoot() override { trace.push_back("root deleted"); }
};

// A screen made with new: its kind adds collaborators through a virtual Inject.
struct Screen {
    Lazy* lazy = nullptr;
    virtual ~Screen() = default;
    virtual void Inject(Injector& injector) { lazy = injector.Resolve<Lazy>(); }
};
struct ChatScreen : Screen {
    Container* container = nullptr;
    bool hooked = false;
    void Inject(Injector& injector) override {
        // The override replaces the base's Inject, so without this call lazy would stay null.
        Screen::Inject(injector);
        container = injector.Resolve<Container>();
    }
    void OnInjected() { hooked = true; }
};

class Secretive {
public:
    Lazy* Seen() const { return _lazy; }

private:
    // Inject is private, and this friend is what lets the container reach it.
    friend struct engine::di::Access;
    void Inject(Injector& injector) { _lazy = injector.Resolve<Lazy>(); }
    Lazy* _lazy = nullptr;
};

// Counts the calls to Inject, so a repeated injection of the same instance shows up as 2.
struct Given {
    int injections = 0;
    void Inject(Injector&) { ++injections; }
};
struct INeedGiven {
    virtual ~INeedGiven() = default;
};
// Joins two unrelated bases, so one instance can be bound under both types and reached through
// either.
struct GivenImpl : Given, INeedGiven {};

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { trace.clear(); }
    // The container is given the loop's address, so the loop is declared first and outlives it.
    FrameLoop loop;
    Container container{&loop};
};

} // namespace

TEST_F(ContainerTest, OneInstanceServesTheClassAndEachInterface) {
    container.BindInterfacesAndSelfTo<Both, IFirst, ISecond>();
    container.Run();

    Both* both = container.Resolve<Both>();
    // The cast gives the address of the IFirst part of the same object. A second instance would
    // fail here and also leave another entry in the trace.
    EXPECT_EQ(container.Resolve<IFirst>(), static_cast<IFirst*>(both));
    EXPECT_EQ(container.Resolve<ISecond>(), static_cast<ISecond*>(both));
    EXPECT_EQ(trace, std::vector<std::string>{"Both created"});
}

TEST_F(ContainerTest, InterfaceToClassBindsOnlyTheInterface) {
    container.Bind<ISecond>().To<Both>();
    container.Run();
    EXPECT_NE(container.Resolve<ISecond>(), nullptr);
    // Both is created to serve ISecond but is not registered under its own type. TryResolve
    // answers that with null, while Resolve throws.
    EXPECT_FALSE(container.HasBinding<Both>());
    EXPECT_EQ(container.TryResolve<Both>(), nullptr);
    EXPECT_THROW(container.Resolve<IFirst>(), ResolveException);
}

TEST_F(ContainerTest, EagerSinglesAreCreatedAtRunAndLazyOnesOnFirstResolve) {
    container.Bind<Lazy>();
    container.Bind<Eager>().NonLazy();
    EXPECT_TRUE(trace.empty());

    container.Run();
    // Lazy was bound first but is missing here: Run creates the NonLazy binding and leaves the
    // other until it is asked for.
    EXPECT_EQ(trace, std::vector<std::string>{"Eager created"});

    Lazy* lazy = container.Resolve<Lazy>();
    EXPECT_EQ(container.Resolve<Lazy>(), lazy);
    EXPECT_EQ(trace, (std::vector<std::string>{"Eager created", "Lazy created"}));
    // Run closes the list of bindings, so a later Bind is a logic error, whatever the type.
    EXPECT_THROW(container.Bind<Missing>(), std::logic_error);
}

TEST_F(ContainerTest, ResolveAllFollowsBindingOrder) {
    // The three tasks are bound in three different ways, with an unrelated type between them, and
    // must still come back in the order of binding.
    container.BindInterfacesAndSelfTo<LoaderTask, ILaunchTask>();
    container.Bind<Lazy>();
    container.Bind<ILaunchTask>().To<InventoryTask>();
    container.Bind<ILaunchTask>().FromFactory([](Injector&) { return std::make_unique<AdsTask>(); });
    container.Run();

    std::vector<std::string> names;
    for (ILaunchTask* task : container.ResolveAll<ILaunchTask>()) {
        names.push_back(task->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Loader", "Inventory", "Ads"}));
    // With three candidates a single Resolve has no one answer and throws. ResolveAll of an
    // unbound type is no error and gives an empty list.
    EXPECT_THROW(container.Resolve<ILaunchTask>(), ResolveException);
    EXPECT_TRUE(container.ResolveAll<Missing>().empty());
}

TEST_F(ContainerTest, CollaboratorsAreInjectedAndHookedBeforeTheirDependent) {
    container.Bind<SharedEvents>();
    // Dependent is bound before the types it needs, so the hook order below comes from resolving,
    // not from binding. Dependent asks for Helper, which asks for Collaborator, so the innermost
    // hook runs first.
    container.Bind<Dependent>().NonLazy();
    container.Bind<Helper>();
    container.Bind<Collaborator>();
    container.Run();

    EXPECT_EQ(trace, (std::vector<std::string>{"Collaborator hook", "Helper hook", "Dependent hook"}));
    trace.clear();
    // The handlers run in the order they were subscribed, which is the order of the hooks.
    container.Resolve<SharedEvents>()->Fetched.Raise(nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"Collaborator handles", "Dependent handles"}));
    EXPECT_EQ(container.Resolve<Dependent>()->helper->collaborator, container.Resolve<Collaborator>());
}

TEST_F(ContainerTest, ACycleThroughInjectedMembersUsesTheInstanceAlreadyCreated) {
    container.Bind<CycleA>();
    container.Bind<CycleB>();
    container.Run();

    // CycleA is created before its Inject asks for CycleB. When CycleB then asks for CycleA, it
    // gets that same instance, whose b is still null at that moment. A type in such a cycle must
    // not use the other from its Inject.
    CycleA* a = container.Resolve<CycleA>();
    CycleB* b = container.Resolve<CycleB>();
    EXPECT_EQ(a->b, b);
    EXPECT_EQ(b->a, a);
}

TEST_F(ContainerTest, ACycleOfConstructorDependenciesIsAnErrorNamingTheChain) {
    // A factory has no instance to share until it returns. Making MadeX asks for MadeY, which asks
    // for MadeX again, and the message lists these three steps.
    container.Bind<MadeX>().FromFactory(
        [](Injector& i) { return std::make_unique<MadeX>(*i.Resolve<MadeY>()); });
    container.Bind<MadeY>().FromFactory(
        [](Injector& i) { return std::make_unique<MadeY>(*i.Resolve<MadeX>()); });
    container.Run();
    try {
        container.Resolve<MadeX>();
        FAIL() << "no error";
    } catch (const ResolveException& e) {
        EXPECT_STREQ(e.what(), "Dependency cycle through a constructor: `(anonymous namespace)::MadeX` -> "
                               "`(anonymous namespace)::MadeY` -> `(anonymous namespace)::MadeX`");
    }
    // Nothing was left half made: the same error comes from the other end.
    EXPECT_THROW(container.Resolve<MadeY>(), ResolveException);
}

TEST_F(ContainerTest, AMissingBindingNamesTheTypeAndWhoAsked) {
    struct Case {
        std::function<void(Container&)> resolve;
        std::string message;
    };
    // A request one level deep names the type and its asker, and a deeper one adds the route from
    // the first type to the missing one. When a test asks directly, the container itself is named
    // as the asker.
    const Case cases[] = {
        {[](Container& c) { c.Resolve<NeedsMissing>(); },
         "No binding for `(anonymous namespace)::Missing` (asked by `(anonymous namespace)::NeedsMissing`)"},
        {[](Container& c) { c.Resolve<Outer>(); },
         "No binding for `(anonymous namespace)::Missing` (asked by `(anonymous namespace)::NeedsMissing`), "
         "resolving `(anonymous namespace)::Outer` -> `(anonymous namespace)::NeedsMissing` -> "
         "`(anonymous namespace)::Missing`"},
        {[](Container& c) { c.Resolve<Missing>(); },
         "No binding for `(anonymous namespace)::Missing` (asked by `engine::di::Container`)"},
    };
    for (const auto& c : cases) {
        // A new container for each case keeps the failed resolve of one case out of the next.
        Container local(&loop);
        local.Bind<NeedsMissing>();
        local.Bind<Outer>();
        local.Run();
        try {
            c.resolve(local);
            // ADD_FAILURE records the error and goes on to the next case, where FAIL would leave
            // the test.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const ResolveException& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST_F(ContainerTest, AMissingGivenInstanceIsReportedWhenResolved) {
    // Bind and Run both accept the null instance; the error comes when something asks for it.
    container.Bind<Given>().FromInstance(static_cast<Given*>(nullptr));
    container.Run();
    try {
        container.Resolve<Given>();
        FAIL() << "no error";
    } catch (const ResolveException& e) {
        EXPECT_THAT(e.what(), HasSubstr("The instance bound to `(anonymous namespace)::Given` is missing"));
    }
}

TEST_F(ContainerTest, AGivenInstanceIsInjectedOnceAndNotOwned) {
    auto given = std::make_unique<GivenImpl>();
    container.Bind<Given, INeedGiven>().FromInstance(given.get());
    container.Run();
    // Run does not touch a given instance. The first Resolve injects it, and the second, through
    // the other type, does not repeat that, so the count ends at 1.
    EXPECT_EQ(given->injections, 0);
    EXPECT_EQ(container.Resolve<Given>(), given.get());
    EXPECT_EQ(container.Resolve<INeedGiven>(), given.get());
    EXPECT_EQ(given->injections, 1);
    container.Dispose();
    // The container's destructor runs at the end of the test; ASan reports a double delete if it owned it.
}

TEST_F(ContainerTest, PlatformBindingsFollowTheContainerSetting) {
    struct Case {
        PlatformKind platform;
        std::string kind; // empty: not bound
    };
    const Case cases[] = {
        {PlatformKind::Android, "android"}, {PlatformKind::IPhone, ""}, {PlatformKind::Other, "empty"}};
    for (const auto& c : cases) {
        Container local(&loop);
        local.SetPlatform(c.platform);
        // No branch is given for IPhone, and OnOther does not stand in for it, so on that platform
        // the interface stays unbound and TryResolve gives null.
        local.BindByPlatform<INotifications>()
            .OnAndroid<AndroidNotifications>()
            .OnOther<EmptyNotifications>();
        local.Run();
        INotifications* bound = local.TryResolve<INotifications>();
        EXPECT_EQ(bound ? bound->Kind() : "", c.kind);
    }
}

TEST_F(ContainerTest, TickablesAreCreatedAtRunAndTickedInBindingOrderUntilDisposed) {
    // Bound as itself alone, while TickedSecond also names the interface. Both are ticked, so the
    // container must recognise a tickable by its type.
    container.Bind<TickedFirst>();
    container.Bind<Lazy>();
    container.BindInterfacesAndSelfTo<TickedSecond, ITickable>();
    container.Run();
    // Tickables are created at Run without NonLazy. TickedFirst leaves no entry when created, and
    // the plain Lazy binding between them is still waiting.
    EXPECT_EQ(trace, std::vector<std::string>{"second created"});
    trace.clear();

    loop.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"first tick", "second tick"}));
    // Dispose takes the container out of the loop, so the step after it adds nothing to the trace.
    container.Dispose();
    trace.clear();
    loop.Step();
    EXPECT_TRUE(trace.empty());
}

TEST_F(ContainerTest, DisposalGoesBeforeDeletionAndDependentsGoBeforeCollaborators) {
    {
        // The inner scope ends the container's life before the last check, so the trace then holds
        // the deletions too.
        Container local(&loop);
        local.Bind<DisposedRoot>();
        local.Bind<DisposedLeaf>();
        local.Run();
        // Asking for the root creates the leaf as well, through the root's Inject.
        local.Resolve<DisposedRoot>();
        // Dispose calls the Dispose methods and deletes nothing yet. The root goes first in both
        // phases, so the leaf it points to is still usable while the root is disposed or deleted.
        local.Dispose();
        EXPECT_EQ(trace, (std::vector<std::string>{"root disposed", "leaf disposed"}));
        EXPECT_THROW(local.Resolve<Missing>(), ResolveException);
    }
    EXPECT_EQ(trace,
              (std::vector<std::string>{"root disposed", "leaf disposed", "root deleted", "leaf deleted"}));
}

TEST_F(ContainerTest, InjectsAPlainObjectMadeElsewhere) {
    container.Bind<Lazy>();
    container.Run();
    auto screen = std::make_unique<ChatScreen>();
    Screen& asBase = *screen;
    container.Inject(asBase); // the kind's own Inject runs through the virtual call
    // Set by the base's Inject, which shows that the override passed the call on.
    EXPECT_EQ(screen->lazy, container.Resolve<Lazy>());
    EXPECT_EQ(screen->container, &container);
    EXPECT_FALSE(screen->hooked); // OnInjected is found on the static type only

    // The static type is now ChatScreen, so the hook is found. Inject runs a second time on the
    // same object, which here just stores the same pointers again.
    container.Inject(*screen);
    EXPECT_TRUE(screen->hooked);
}

TEST_F(ContainerTest, PrivateInjectionWorksForFriendsOfAccess) {
    container.Bind<Lazy>();
    container.Run();
    Secretive secretive;
    // The object lives on the stack: Inject fills its members and leaves ownership with the
    // caller.
    container.Inject(secretive);
    EXPECT_EQ(secretive.Seen(), container.Resolve<Lazy>());
}
