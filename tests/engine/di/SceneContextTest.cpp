/*
 * Loads small scenes through SceneRunner and checks the order in which installers, services and
 * components come to life and go away. Probes and services append lines to one shared trace, and
 * the tests compare it with an exact list. A load runs the build callback, then the installers,
 * then the non-lazy bindings, then injection of the components, and enables them last. Start waits
 * for the next loop step, and a reload disposes the container's objects before it destroys the
 * scene's.
 */
#include "engine/di/SceneContext.h"
#include "engine/di/Container.h"
#include "engine/di/SceneRunner.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::di;
using engine::scene::Component;
using engine::scene::GameObject;
using engine::scene::Handle;
using engine::scene::Scene;

namespace {

// Global because the services are built by the container and have no way to reach the fixture. It
// outlives a test, so SetUp has to clear it.
std::vector<std::string> trace;

struct Service {
    Service() { trace.push_back("Service created"); }
};
struct EagerService {
    EagerService() { trace.push_back("EagerService created"); }
};

class Probe : public Component {
public:
    explicit Probe(std::string name) : _name(std::move(name)) {}
    void Inject(Injector& injector) override {
        // Resolving first matters to the trace: a lazily bound Service is built inside this call,
        // so its line comes before this probe's own.
        service = injector.Resolve<Service>();
        trace.push_back(_name + " injected");
    }
    void OnEnable() override {
        // A null service means that enabling ran ahead of injection. The different text makes such
        // a mistake fail the trace comparison.
        trace.push_back(_name + (service ? " enabled" : " enabled WITHOUT INJECTION"));
    }
    void Start() override { trace.push_back(_name + " start"); }
    void OnDestroy() override { trace.push_back(_name + " destroyed"); }
    Service* service = nullptr;

private:
    std::string _name;
};

// A scene component bound as a given instance.
class Controller : public Component {
public:
    void Inject(Injector&) override { trace.push_back("controller injected"); }
    void OnEnable() override { trace.push_back("controller enabled"); }
};

struct ServicesInstaller : IInstaller {
    void InstallBindings(Container& container) override {
        trace.push_back("install services");
        // NonLazy has EagerService built during the load although nothing resolves it, while
        // Service waits for its first Resolve.
        container.Bind<EagerService>().NonLazy();
        container.Bind<Service>();
    }
};

// An installer that is a scene component and holds scene references.
class SceneInstaller : public Component, public IInstaller {
public:
    explicit SceneInstaller(Controller* controller) : _controller(controller) {}
    void InstallBindings(Container& container) override {
        trace.push_back("install scene");
        // The controller already exists in the scene, so the container is given the instance;
        // being non-lazy, it is injected ahead of the other components.
        container.Bind<Controller>().FromInstance(_controller).NonLazy();
    }

private:
    Controller* _controller;
};

struct Missing {};
class NeedsMissing : public Component {
public:
    void Inject(Injector& injector) override { injector.Resolve<Missing>(); }
};

struct Leaf : IDisposable {
    void Dispose() override { trace.push_back("Leaf disposed"); }
    ~Leaf() override { trace.push_back("Leaf deleted"); }
};
struct Root : IDisposable {
    Leaf* leaf = nullptr;
    // Leaf is first resolved while Root is being injected, which makes Root the dependent one. The
    // reload test expects it to be disposed and deleted before Leaf.
    void Inject(Injector& injector) { leaf = injector.Resolve<Leaf>(); }
    void Dispose() override { trace.push_back("Root disposed"); }
    ~Root() override { trace.push_back("Root deleted"); }
};

class SceneContextTest : public ::testing::Test {
protected:
    void SetUp() override { trace.clear(); }
    // Members are destroyed from the bottom up, so the runner goes first, then the scene, then the
    // loop they depend on.
    FrameLoop loop;
    Scene scene{loop};
    SceneRunner runner{scene};
};

} // namespace

TEST_F(SceneContextTest, RunsInstallersThenEagerSinglesThenInjectsEveryComponentThenEnables) {
    runner.Load([](Scene& s, SceneContext& context) {
        s.CreateObject("a").AddComponent<Probe>("a");
        GameObject& hidden = s.CreateObject("hidden");
        hidden.SetActive(false);
        hidden.AddComponent<Probe>("hidden");
        auto& controller = s.CreateObject("controller").AddComponent<Controller>();
        context.AddInstaller<ServicesInstaller>();
        context.AddInstaller(s.CreateObject("installers").AddComponent<SceneInstaller>(&controller));
        trace.push_back("built");
    });
    EXPECT_EQ(trace,
              (std::vector<std::string>{"built", "install services", "install scene", "EagerService created",
                                        "controller injected", "Service created", "a injected",
                                        "hidden injected", "a enabled", "controller enabled"}));
    trace.clear();
    // The hidden probe has not been enabled yet, so a's Start is the single line of this step.
    loop.Step();
    EXPECT_EQ(trace, std::vector<std::string>{"a start"});

    GameObject* hidden = scene.FindRoot("hidden");
    hidden->SetActive(true);
    EXPECT_EQ(trace.back(), "hidden enabled");
}

TEST_F(SceneContextTest, TemplatesAndAddedComponentsAreInjectedBeforeTheirFirstEnable) {
    scene.Templates().Register("Popup", [](GameObject& root) {
        root.AddComponent<Probe>("root");
        GameObject& body = root.GetScene().CreateObject("body", &root);
        body.AddComponent<Probe>("body");
        GameObject& closed = root.GetScene().CreateObject("closed", &root);
        closed.SetActive(false);
        closed.AddComponent<Probe>("closed");
    });
    runner.Load([](Scene& s, SceneContext& context) {
        s.CreateObject("canvas");
        context.AddInstaller<ServicesInstaller>();
    });
    trace.clear();

    // The whole template is injected before any part of it is enabled, the inactive child
    // included; that child then stays out of the enable pass.
    GameObject& popup = runner.GetContainer()->InstantiateTemplate("Popup", scene.FindRoot("canvas"));
    EXPECT_EQ(popup.GetParent(), scene.FindRoot("canvas"));
    EXPECT_EQ(trace, (std::vector<std::string>{"Service created", "root injected", "body injected",
                                               "closed injected", "root enabled", "body enabled"}));
    trace.clear();

    popup.AddComponent<Probe>("added");
    EXPECT_EQ(trace, (std::vector<std::string>{"added injected", "added enabled"}));
}

TEST_F(SceneContextTest, ABindingFaultStopsTheRunNamingTheComponent) {
    try {
        runner.Load([](Scene& s, SceneContext&) { s.CreateObject("kernel").AddComponent<NeedsMissing>(); });
        FAIL() << "no error";
    } catch (const ResolveException& e) {
        EXPECT_STREQ(e.what(), "No binding for `(anonymous namespace)::Missing` (asked by "
                               "`(anonymous namespace)::NeedsMissing`)");
    }
    // The failed load is not completed: the scene stays in its loading state after the exception.
    EXPECT_TRUE(scene.IsLoading());
}

TEST_F(SceneContextTest, ReloadDisposesInReverseCreationOrderAndKeepsThePersistentObject) {
    SceneBuilder build = [](Scene& s, SceneContext& context) {
        // The callback runs again on Reload, when the persistent keeper is still there. Without
        // this check a second keeper would be made and the root count below would be 3.
        if (!s.FindRoot("keeper")) {
            GameObject& keeper = s.CreateObject("keeper");
            keeper.AddComponent<Probe>("keeper");
            s.MarkPersistent(keeper);
        }
        GameObject& room = s.CreateObject("room");
        room.AddComponent<Probe>("room");
        s.CreateObject("lamp", &room);
        context.AddInstaller<ServicesInstaller>();
        struct Disposables : IInstaller {
            void InstallBindings(Container& container) override {
                container.Bind<Root>().NonLazy();
                container.Bind<Leaf>();
            }
        };
        context.AddInstaller<Disposables>();
    };
    runner.Load(build);
    Handle<GameObject> keeper = scene.FindRoot("keeper");
    Handle<GameObject> room = scene.FindRoot("room");
    Handle<GameObject> lamp = &room->GetChild(0);
    CancellationToken roomToken = room->GetDestroyCancellationToken();
    loop.Step();
    trace.clear();

    runner.Reload();
    // Reload appends the new load's lines to the same trace, so just the five unload lines are
    // compared. Both services are disposed before room is destroyed and deleted after it.
    const std::vector<std::string> unload(trace.begin(), trace.begin() + 5);
    EXPECT_EQ(unload, (std::vector<std::string>{"Root disposed", "Leaf disposed", "room destroyed",
                                                "Root deleted", "Leaf deleted"}));
    EXPECT_TRUE(keeper.IsAlive());
    EXPECT_EQ(keeper->GetComponent<Probe>()->IsActiveAndEnabled(), true);
    EXPECT_FALSE(room.IsAlive());
    EXPECT_FALSE(lamp.IsAlive());
    EXPECT_TRUE(roomToken.IsCancellationRequested());

    // A fresh scene: new room, new container with new services, one keeper.
    EXPECT_NE(scene.FindRoot("room"), nullptr);
    // The roots are keeper and room; lamp is a child of room and isn't counted.
    EXPECT_EQ(scene.GetRootCount(), 2u);
    EXPECT_NE(runner.GetContainer(), nullptr);
    EXPECT_NE(runner.GetContainer()->Resolve<Service>(), nullptr);
}
