/*
 * Pins down when scene components receive their hooks, and how destruction, handles, cancellation
 * tokens, templates and hierarchy queries behave around them. Small components append one line per
 * hook to a shared trace, and the tests compare that trace as a whole, so an extra or misplaced
 * hook fails just like a missing one. Enable and disable hooks run inside the call that causes
 * them, while Start and the update hooks wait for a step of the frame loop. Destroy takes effect
 * at the end of a step, whereas DestroyImmediate and RemoveComponent act at once.
 */
#include "engine/scene/Scene.h"
#include "engine/async/Delay.h"
#include "engine/events/Event.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::scene;

namespace {

// Outlives the scene of each test, so the fixture empties it before the next one starts.
std::vector<std::string> trace;

// Puts its name before every entry, so several instances can be told apart in one trace.
class Recorder : public Component {
public:
    explicit Recorder(std::string name) : name(std::move(name)) {}
    void OnEnable() override { trace.push_back(name + " enable"); }
    void Start() override { trace.push_back(name + " start"); }
    void FixedUpdate() override { trace.push_back(name + " fixed"); }
    void Update() override { trace.push_back(name + " update"); }
    void LateUpdate() override { trace.push_back(name + " late"); }
    void OnDisable() override { trace.push_back(name + " disable"); }
    void OnDestroy() override { trace.push_back(name + " destroy"); }
    void OnApplicationPause(bool paused) override {
        trace.push_back(name + (paused ? " paused" : " resumed"));
    }
    std::string name;
};

// Only enable, disable and destroy: no per-frame hooks.
class Quiet : public Component {
public:
    explicit Quiet(std::string name) : name(std::move(name)) {}
    void OnEnable() override { trace.push_back(name + " enable"); }
    void OnDisable() override { trace.push_back(name + " disable"); }
    void OnDestroy() override { trace.push_back(name + " destroy"); }
    std::string name;
};

struct Button {
    Event<EmptyArgs> Clicked;
};

// A pop-up that closes itself from its own click handler.
class Popup : public Component {
public:
    explicit Popup(Button& button) : _button(button) {}
    void OnEnable() override {
        // The component's own address is the subscription key, which lets OnDisable remove the
        // handler without keeping a token. The lambda captures the same address, so it must not
        // stay subscribed after the component is gone.
        _button.Clicked.Subscribe(this, [this](const void*, const EmptyArgs&) { OnClicked(); });
    }
    void OnDisable() override { _button.Clicked.Unsubscribe(this); }
    void OnDestroy() override { trace.push_back("popup destroy"); }
    int clicks = 0;

private:
    void OnClicked() {
        // Only queues the object. The lines below still use the component and its object, which an
        // immediate destroy would already have freed.
        GetScene().Destroy(GetGameObject());
        ++clicks; // still alive until the end of the frame
        trace.push_back(GetGameObject().GetName() + " closing");
    }
    Button& _button;
};

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("update failed"); }
};

// Changes the frame lists while they are being run.
class Meddler : public Component {
public:
    Component* victim = nullptr;
    void Update() override {
        trace.push_back("meddler update");
        if (victim) {
            // The victim is destroyed inside this call, so the pointer is dead afterwards and is
            // cleared before the next update could use it again.
            victim->GetGameObject().RemoveComponent(*victim);
            victim = nullptr;
            // Grows the component set during the pass: the new recorder is enabled right here but
            // gets its Start and Update only in the next frame.
            GetGameObject().AddComponent<Recorder>("added");
        }
    }
};

// Empty pair used to show that component queries match by base class as well as by exact type.
class Base : public Component {};
class Derived : public Base {};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { trace.clear(); }
    // The scene refers to this loop, so the loop is declared first and destroyed last.
    FrameLoop loop;
    Scene scene{loop};
};

} // namespace

TEST_F(SceneTest, HooksRunInTheDocumentedOrder) {
    // With the fixed step as long as a frame, each frame runs exactly one FixedUpdate, which makes
    // the trace predictable.
    loop.Time().SetFixedDeltaTime(FrameLoop::DefaultDeltaTime);
    GameObject& object = scene.CreateObject("object");
    auto& recorder = object.AddComponent<Recorder>("r");
    // Enabling happens inside AddComponent, before any frame has run.
    EXPECT_EQ(trace, std::vector<std::string>{"r enable"});

    loop.Step();
    loop.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"r enable", "r start", "r fixed", "r update", "r late",
                                               "r fixed", "r update", "r late"}));
    trace.clear();

    // The frame stepped while disabled leaves nothing in the trace between "r disable" and "r
    // enable", and enabling again does not repeat Start.
    recorder.SetEnabled(false);
    loop.Step();
    recorder.SetEnabled(true);
    // The object still gets a full frame after this call; its disable and destroy hooks come after
    // LateUpdate.
    scene.Destroy(object);
    loop.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"r disable", "r enable", "r fixed", "r update", "r late",
                                               "r disable", "r destroy"}));
}

TEST_F(SceneTest, StartWaitsForTheFirstEnableAndRunsOnce) {
    // A fixed step of 60 seconds is far longer than the frames run here, so no "fixed" entries
    // appear in the trace.
    loop.Time().SetFixedDeltaTime(60.0f);
    GameObject& object = scene.CreateObject("object");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>("r");
    loop.Step();
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(recorder.HasStarted());

    // Each switch runs its hook at once, giving enable, disable, enable before the frame. Start
    // still waits for the step and runs a single time.
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    loop.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"r enable", "r disable", "r enable", "r start", "r update",
                                               "r late"}));
}

TEST_F(SceneTest, ComponentsRemovedOrAddedDuringAnUpdatePassAreHandledSafely) {
    loop.Time().SetFixedDeltaTime(60.0f);
    GameObject& object = scene.CreateObject("object");
    auto& meddler = object.AddComponent<Meddler>();
    auto& victim = scene.CreateObject("other").AddComponent<Recorder>("victim");
    loop.Step(); // both started; the victim updates after the meddler
    trace.clear();

    // Both steps land in one trace. The frame boundary lies between "added enable" and "added
    // start": the first frame ends without any hook of the newcomer beyond its enable.
    meddler.victim = &victim;
    loop.Step();
    loop.Step();
    // Frame 1: the victim, later in the list, is gone before its turn; the newcomer waits for its Start.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"meddler update", "victim disable", "victim destroy", "added enable",
                                        "added start", "meddler update", "added update", "added late"}));
}

TEST_F(SceneTest, EnableAndDisableFollowActiveInHierarchyAndReparenting) {
    GameObject& shown = scene.CreateObject("shown");
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    GameObject& child = scene.CreateObject("child", &shown);
    child.AddComponent<Quiet>("c");
    trace.clear();

    // One row of the table: an action, then the active state and the hooks it must produce. Rows
    // build on the state left by the row before, so their order matters.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool activeInHierarchy;
        std::vector<std::string> hooks;
    };
    // Hooks follow changes of the effective state, not of the flags. In the fourth row the child
    // turns its own flag off under an inactive parent, so nothing fires; that flag then keeps it
    // inactive when the parent returns in the fifth, and the sixth finally enables it.
    const Step steps[] = {
        {"under an inactive parent", [&] { child.SetParent(&hidden); }, false, {"c disable"}},
        {"back under an active parent", [&] { child.SetParent(&shown, false); }, true, {"c enable"}},
        {"parent deactivated", [&] { shown.SetActive(false); }, false, {"c disable"}},
        {"self deactivated under an inactive parent", [&] { child.SetActive(false); }, false, {}},
        {"parent activated, self still inactive", [&] { shown.SetActive(true); }, false, {}},
        {"self activated", [&] { child.SetActive(true); }, true, {"c enable"}},
        {"moved to the root", [&] { child.SetParent(nullptr); }, true, {}},
        {"root object deactivated", [&] { child.SetActive(false); }, false, {"c disable"}},
    };
    for (const auto& step : steps) {
        trace.clear();
        step.act();
        EXPECT_EQ(child.IsActiveInHierarchy(), step.activeInHierarchy) << step.what;
        EXPECT_EQ(trace, step.hooks) << step.what;
    }
}

TEST_F(SceneTest, APopupCanDestroyItselfInsideItsOwnClickHandler) {
    Button button;
    GameObject& popup = scene.CreateObject("popup");
    auto& component = popup.AddComponent<Popup>(button);
    // A child object shows that the whole subtree goes with the pop-up, and in which order.
    scene.CreateObject("body", &popup).AddComponent<Quiet>("body");
    Handle<GameObject> popupHandle = popup;
    Handle<Popup> componentHandle = component;
    trace.clear();

    button.Clicked.Raise(nullptr);
    button.Clicked.Raise(nullptr); // a second click in the same frame: still there, asks again
    EXPECT_TRUE(popupHandle.IsAlive());
    // The plain reference may be read only until the step below; after that the test asks the
    // handles.
    EXPECT_EQ(component.clicks, 2);

    loop.Step();
    // The child is disabled before the first destroy hook runs, and the parent's destroy hook
    // comes before the child's. The pop-up's own disable leaves no entry because its OnDisable
    // only unsubscribes.
    EXPECT_EQ(trace, (std::vector<std::string>{"popup closing", "popup closing", "body disable",
                                               "popup destroy", "body destroy"}));
    EXPECT_FALSE(popupHandle.IsAlive());
    EXPECT_TRUE(componentHandle == nullptr);
    // Shows that the pop-up's OnDisable ran as part of its destruction.
    EXPECT_EQ(button.Clicked.SubscriberCount(), 0u);
    EXPECT_EQ(scene.GetRootCount(), 0u);
}

TEST_F(SceneTest, HandlesReadAsGoneOnceTheirTargetIsDestroyed) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    auto& kept = parent.AddComponent<Quiet>("kept");
    auto& removed = parent.AddComponent<Quiet>("removed");
    Handle<GameObject> parentHandle = parent;
    Handle<GameObject> childHandle = child;
    // A handle to a derived component converts to a handle to its base and still notices when the
    // target dies.
    Handle<Component> keptHandle = Handle<Quiet>(kept);
    Handle<Quiet> removedHandle = removed;

    // Needs no step: the handle reads as gone as soon as the call returns.
    parent.RemoveComponent(removed);
    EXPECT_FALSE(removedHandle.IsAlive());
    EXPECT_EQ(removedHandle.Get(), nullptr);
    EXPECT_EQ(parent.GetComponentCount(), 1u);
    EXPECT_TRUE(keptHandle.IsAlive());

    scene.DestroyImmediate(parent);
    // The child was never destroyed by name; its handle is empty because its parent took it along.
    // Comparing or testing such a handle is allowed, while reaching through it throws.
    for (const auto* handle : {&parentHandle, &childHandle}) {
        EXPECT_TRUE(*handle == nullptr);
        EXPECT_FALSE(static_cast<bool>(*handle));
        EXPECT_THROW((*handle)->GetName(), std::logic_error);
    }
    EXPECT_EQ(keptHandle.Get(), nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"kept enable", "removed enable", "removed disable",
                                               "removed destroy", "kept disable", "kept destroy"}));
}

TEST_F(SceneTest, DestroyTokensAreCancelledWhenTheirOwnerIsDestroyed) {
    GameObject& object = scene.CreateObject("object");
    auto& component = object.AddComponent<Quiet>("q");
    GameObject& other = scene.CreateObject("other");
    auto& otherComponent = other.AddComponent<Quiet>("o");

    // The waits last a minute and the test runs one short frame, so they can finish only by being
    // cancelled.
    Task<void> objectWait = Delay(60.0, object.GetDestroyCancellationToken());
    Task<void> componentWait = Delay(60.0, component.GetDestroyCancellationToken());
    Task<void> otherWait = Delay(60.0, otherComponent.GetDestroyCancellationToken());
    scene.Destroy(otherComponent); // the component alone
    scene.Destroy(object);
    // Destroy has only been asked for at this point; the tokens are cancelled during the step.
    EXPECT_FALSE(objectWait.IsCompleted());

    loop.Step();
    EXPECT_TRUE(objectWait.IsCanceled());
    EXPECT_TRUE(componentWait.IsCanceled());
    EXPECT_TRUE(otherWait.IsCanceled());
    // A component's token is separate from its object's: losing the component leaves the object's
    // token alone.
    EXPECT_FALSE(other.GetDestroyCancellationToken().IsCancellationRequested());
}

TEST_F(SceneTest, ComponentQueriesSearchTheHierarchy) {
    GameObject& root = scene.CreateObject("root");
    auto& rootBase = root.AddComponent<Base>();
    GameObject& middle = scene.CreateObject("middle", &root);
    // Also makes the leaf inactive in the hierarchy, although its own flag stays on.
    middle.SetActive(false);
    auto& middleDerived = middle.AddComponent<Derived>();
    GameObject& leaf = scene.CreateObject("leaf", &middle);
    auto& leafDerived = leaf.AddComponent<Derived>();

    EXPECT_EQ(root.GetComponent<Base>(), &rootBase);
    EXPECT_EQ(root.GetComponent<Derived>(), nullptr);
    EXPECT_EQ(leaf.GetComponentInParent<Base>(), &rootBase); // the inactive holders on the way are skipped
    // With inactive objects included, the search begins at the leaf itself, whose Derived
    // component is also a Base.
    EXPECT_EQ(leaf.GetComponentInParent<Base>(true), &leafDerived);
    EXPECT_EQ(root.GetComponentInChildren<Derived>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Derived>(true), &middleDerived);
    // Results come from the top down, beginning with the object that was asked.
    EXPECT_EQ(root.GetComponentsInChildren<Base>(true),
              (std::vector<Base*>{&rootBase, &middleDerived, &leafDerived}));
    EXPECT_EQ(root.GetComponentsInChildren<Base>(), std::vector<Base*>{&rootBase});
}

TEST_F(SceneTest, ChildrenKeepTheirOrder) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& a = scene.CreateObject("a", &parent);
    GameObject& b = scene.CreateObject("b", &parent);
    GameObject& c = scene.CreateObject("c", &parent);
    // Joins the child names in sibling order, so one short string shows the whole arrangement.
    auto names = [&] {
        std::string result;
        for (std::size_t i = 0; i < parent.GetChildCount(); ++i) {
            result += parent.GetChild(i).GetName();
        }
        return result;
    };
    EXPECT_EQ(names(), "abc");
    a.SetAsLastSibling();
    EXPECT_EQ(names(), "bca");
    EXPECT_EQ(a.GetSiblingIndex(), 2);
    // Indices outside the range are clamped: -5 becomes the first place, and 99 below becomes the
    // last.
    a.SetSiblingIndex(-5);
    EXPECT_EQ(names(), "abc");
    b.SetSiblingIndex(99);
    EXPECT_EQ(names(), "acb");
    // Leaving and coming back puts a child at the end: "acb" becomes "ab", then "abc".
    c.SetParent(nullptr);
    c.SetParent(&parent);
    EXPECT_EQ(names(), "abc");
    EXPECT_EQ(parent.FindChild("b"), &b);
    // A parent cannot go under its own child or under itself, since either would close a loop in
    // the tree.
    EXPECT_THROW(parent.SetParent(&b), std::invalid_argument);
    EXPECT_THROW(parent.SetParent(&parent), std::invalid_argument);
    // Layers run from 0 to 31, so 32 is the first value refused.
    EXPECT_THROW(parent.SetLayer(32), std::out_of_range);
    parent.SetLayer(5);
    EXPECT_EQ(parent.GetLayer(), 5);
}

TEST_F(SceneTest, TemplatesAreBuiltUnderTheirParentOptionallyInactive) {
    scene.Templates().Register("Card", [](GameObject& root) {
        root.AddComponent<Quiet>("card");
        root.GetScene().CreateObject("icon", &root).AddComponent<Quiet>("icon");
    });
    scene.Templates().Register("Broken", [](GameObject& root) {
        // Adds something before failing, so that there is a half-built object to clean up.
        root.AddComponent<Quiet>("broken");
        throw std::runtime_error("bad editor data");
    });
    GameObject& list = scene.CreateObject("list");

    // The final false leaves the new root inactive, so the components added by the builder stay
    // silent until SetActive below.
    GameObject& card = scene.Instantiate("Card", &list, false);
    EXPECT_EQ(card.GetName(), "Card");
    EXPECT_EQ(card.GetParent(), &list);
    EXPECT_FALSE(card.IsActiveSelf());
    EXPECT_TRUE(trace.empty());
    card.SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"card enable", "icon enable"}));

    EXPECT_THROW(scene.Instantiate("Broken", &list), std::runtime_error);
    // Just the card from before remains; the root of the failed template has been taken out of the
    // list again.
    EXPECT_EQ(list.GetChildCount(), 1u);
    try {
        scene.Instantiate("Nope");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "No template is registered as `Nope`");
    }
}

TEST_F(SceneTest, NothingIsEnabledWhileTheSceneLoads) {
    // Loading holds back the enable hooks even across a whole step. BeginLifecycle then delivers
    // them at once, without another step.
    scene.BeginLoading();
    scene.CreateObject("a").AddComponent<Quiet>("a");
    loop.Step();
    EXPECT_TRUE(trace.empty());
    scene.BeginLifecycle();
    EXPECT_EQ(trace, std::vector<std::string>{"a enable"});
}

TEST_F(SceneTest, PauseAndFocusReachEnabledComponents) {
    scene.CreateObject("on").AddComponent<Recorder>("on");
    GameObject& off = scene.CreateObject("off");
    off.AddComponent<Recorder>("off");
    off.SetActive(false);
    trace.clear();
    // Both calls reach the components directly, with no step needed, and the inactive object hears
    // nothing.
    loop.SetApplicationPaused(true);
    loop.SetApplicationPaused(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"on paused", "on resumed"}));
}

TEST_F(SceneTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    // Must exist before the step so that it catches the message logged there.
    ScopedLogCapture capture;
    scene.CreateObject("thrower").AddComponent<Thrower>();
    scene.CreateObject("after").AddComponent<Recorder>("after");
    trace.clear();
    loop.Step();
    EXPECT_TRUE(capture->Contains(LogLevel::Exception, "update failed"));
    // The recorder was added after the thrower and still gets its Update and LateUpdate, so one
    // exception does not end the pass.
    EXPECT_EQ(trace, (std::vector<std::string>{"after start", "after update", "after late"}));
}

TEST_F(SceneTest, PersistentObjectsSurviveDestroyNonPersistent) {
    GameObject& keeper = scene.CreateObject("keeper");
    GameObject& child = scene.CreateObject("child", &keeper);
    scene.CreateObject("room");
    // Persistence is set on root objects and covers everything below them, as the check on the
    // child shows.
    EXPECT_THROW(scene.MarkPersistent(child), std::invalid_argument);
    scene.MarkPersistent(keeper);
    EXPECT_TRUE(child.IsPersistent());

    // Takes effect at once: the room is gone from the roots without a step.
    scene.DestroyNonPersistent();
    EXPECT_EQ(scene.GetRootCount(), 1u);
    EXPECT_EQ(&scene.GetRoot(0), &keeper);
}
