#include "game/GameKernel/GameplayKernel.h"
#include "engine/async/Delay.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/config/Settings.h"
#include "engine/di/SceneRunner.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Analytics/Mixpanel/MixpanelSdkImplementation.h"
#include "game/Authentication/FacebookInitializer.h"
#include "game/Authentication/FirebaseAppProvider.h"
#include "game/Authentication/OrvellsFirebaseAuth.h"
#include "game/Di/EndpointBindsInstaller.h"
#include "game/Di/PlatformBindsInstaller.h"
#include "game/GameKernel/DebugKernel.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/Loading/LoadingScreen.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"
#include "scene/UiFrameTemplates.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "sdk/firebase/FakeFirebaseAuth.h"
#include "tests/game/Authentication/AuthTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// The Facebook SDK stand-in, noting when the kernel starts it.
class JournalFacebook final : public sdk::IFacebookSdk {
public:
    explicit JournalFacebook(Journal& journal) : _journal(journal) {}
    void Init(std::function<void()> onInitComplete) override {
        // Written before forwarding, so the entry marks the start of the SDK and not its
        // completion.
        _journal.push_back("facebook started");
        _inner.Init(std::move(onInitComplete));
    }
    bool IsInitialized() const override { return _inner.IsInitialized(); }
    void ActivateApp() override { _inner.ActivateApp(); }
    void
    LogInWithReadPermissions(std::vector<std::string> permissions,
                             std::function<void(std::optional<sdk::FacebookLoginResult>)> callback) override {
        _inner.LogInWithReadPermissions(std::move(permissions), std::move(callback));
    }
    std::optional<sdk::FacebookAccessToken> CurrentAccessToken() const override {
        return _inner.CurrentAccessToken();
    }
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const sdk::FacebookEventParameters& parameters) override {
        _inner.LogAppEvent(name, valueToSum, parameters);
    }

private:
    Journal& _journal;
    sdk::FakeFacebookSdk _inner;
};

// The analytics client, noting its initialisation.
class JournalMixpanel final : public sdk::IMixpanel {
public:
    explicit JournalMixpanel(Journal& journal) : _journal(journal) {}
    bool IsInitialized() const override { return _initialized; }
    void Init() override {
        _journal.push_back("mixpanel started");
        // Set within the call, so the client counts as initialised as soon as Init returns.
        _initialized = true;
    }
    // The remaining calls do nothing and leave no journal entry; an entry here would break the
    // tests that compare the journal exactly.
    void Identify(const std::string&) override {}
    void PeopleSet(const sdk::MixpanelProperties&) override {}
    void PeopleSetEmail(const std::string&) override {}
    void PeopleSetName(const std::string&) override {}
    void Track(const std::string&, const sdk::MixpanelProperties&) override {}
    void StartTimedEvent(const std::string&) override {}
    void Flush() override {}

private:
    Journal& _journal;
    bool _initialized = false;
};

// The authentication service's dependency check, noting each start.
class JournalAppProvider final : public game::IFirebaseAppProvider {
public:
    JournalAppProvider(Journal& journal, sdk::IFirebaseAuth& auth) : _journal(journal), _inner(auth) {}
    // Writes one entry per call and hands back the real provider's task, so a retry shows up as a
    // second "firebase app started" and failures still come from the real dependency check.
    engine::Task<void> Initialize() override {
        _journal.push_back("firebase app started");
        return _inner.Initialize();
    }
    sdk::IFirebaseAuth& GetFirebaseApp() override { return _inner.GetFirebaseApp(); }

private:
    Journal& _journal;
    game::FirebaseAppProvider _inner;
};

// A launch task that ends a frame after it starts (or when released, with Hold), failing its first
// `Failures` runs.
class JournalLaunch final : public game::IInitializeOnLaunch {
public:
    JournalLaunch(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    // Counts down with each failing run: with 1 the first run throws and the second succeeds,
    // which is how a test lets a retry pass.
    int Failures = 0;
    // Emplace it before the task starts, since Initialize looks at it once per run. The task then
    // stays pending until the test calls TrySetResult.
    std::optional<engine::TaskCompletionSource<void>> Hold;
    engine::Task<void> Initialize() override {
        // Comes before the first wait, so the entry is there even when the run fails later.
        // Nothing is written at the end, so a finished task adds no second entry.
        _journal.push_back(_name + " started");
        if (Hold) {
            co_await Hold->GetTask();
        } else {
            co_await engine::NextFrame();
        }
        // Checked after the wait, so a failure arrives after the start and leaves time for the
        // other launch tasks to begin.
        if (Failures > 0) {
            --Failures;
            throw std::runtime_error(_name + " is not reachable");
        }
    }

private:
    Journal& _journal;
    std::string _name;
};

// The post-authentication step: the player's data, held until released when Hold is set.
class JournalPlayerData final : public game::IInitializePostAuthentication {
public:
    explicit JournalPlayerData(Journal& journal) : _journal(journal) {}
    // Works as in JournalLaunch: each failing run uses up one.
    int Failures = 0;
    std::optional<engine::TaskCompletionSource<void>> Hold;
    engine::Task<void> Initialize() override {
        _journal.push_back("player data started");
        if (Hold) {
            co_await Hold->GetTask();
        } else {
            co_await engine::NextFrame();
        }
        if (Failures > 0) {
            --Failures;
            throw std::runtime_error("the player's data did not come");
        }
        // Reached on success alone. With Failures at 2, three runs leave "started" three times and
        // "done" once.
        _journal.push_back("player data done");
    }

private:
    Journal& _journal;
};

// Stands in for the first screen a player sees, and can refuse to show a set number of times. The
// counter is a reference into the fixture because the factory makes a new screen on each call, and
// a counter kept in the screen would start afresh with each one.
class StartingScreen : public game::GameScreen {
public:
    StartingScreen(Journal& journal, int& viewMissing) : _journal(journal), _viewMissing(viewMissing) {}
    void Show(game::GameScreen*) override {
        if (_viewMissing > 0) {
            --_viewMissing;
            // Thrown before the journal entry, so "starting screen shown" stands for a Show that
            // succeeded. The test for this failure looks for this exact text in the log.
            throw std::invalid_argument("Could not create UiElementType `InitialOnboarding`");
        }
        _journal.push_back("starting screen shown");
    }

private:
    Journal& _journal;
    int& _viewMissing;
};

// The start-up's collaborators: real launch initialisers and sign-in facade over stand-ins of the outside
// services, journalling launch tasks, two more launch tasks, the facade's events and the starting screen.
class KernelBinds : public engine::di::IInstaller {
public:
    explicit KernelBinds(class GameplayKernelTest& test) : _test(test) {}
    // Defined below the fixture, because the body reads the fixture's members and needs the
    // complete class.
    void InstallBindings(engine::di::Container& container) override;

private:
    class GameplayKernelTest& _test;
};

class GameplayKernelTest : public ::testing::Test {
public: // KernelBinds reads the stand-ins
    // The error pop-up is looked up by template name, so the templates are registered before any
    // load.
    GameplayKernelTest() { scene::RegisterUiFrameTemplates(scene.Templates()); }
    ~GameplayKernelTest() override { runner.Unload(); }

    // Builds the scene and subscribes to the sign-in events without running a frame, so a test can
    // still check the state before the kernel starts.
    void Load() {
        runner.Load([this](engine::scene::Scene& loading, engine::di::SceneContext& context) {
            context.AddInstaller(platformBinds);
            context.AddInstaller(endpointBinds);
            context.AddInstaller<KernelBinds>(*this);
            // KernelBinds binds this controller through the fixture's pointer, so the pointer has
            // to be filled in while the scene loads.
            screens = &loading.CreateObject("Screens").AddComponent<game::GameScreenController>();
            kernel = &loading.CreateObject("GameplayKernel").AddComponent<game::GameplayKernel>();
            engine::scene::GameObject& popUps = loading.CreateObject("PopUps");
            popUps.AddComponent<engine::ui::RectTransform>();
            popUps.AddComponent<engine::ui::Canvas>();
            kernel->SetErrorPopUp(scene::ErrorPopUpTemplateName, &popUps);
            kernel->SetErrorTexts("Something went wrong", "The game could not start.");
            room = &loading.CreateObject("Room");
            cover = &loading.CreateObject("LoadingCover");
            // The null entry is deliberate: the cover has to skip it and still hide the room.
            cover->AddComponent<game::LoadingScreen>().SetRoomElementsHiddenOnLoad({nullptr, room});
        });
        // Subscribed after the load, when the container exists, and before the first frame, so no
        // event of the start-up is missed.
        auth()->StartupAuthAttemptedEvent().Subscribe(
            [this](const void*, const engine::EmptyArgs&) { journal.push_back("Startup"); });
        auth()->SignInSuccessEvent().Subscribe(
            [this](const void*, const std::string& name) { journal.push_back("Success \"" + name + "\""); });
    }

    // Works only after Load, since the container comes from the loaded scene.
    game::IOrvellsFirebaseAuth* auth() {
        return runner.GetContainer()->Resolve<game::IOrvellsFirebaseAuth>();
    }

    // Steps until the starting screen was asked for or an error pop-up shows (a pressed one goes at the end
    // of the frame).
    void StepUntilSettled() {
        // After a click the old pop-up is still there until the frame ends. Without this step the
        // condition below could be met by that pop-up, and the wait would end before the retry had
        // done anything.
        loop.Step();
        // The limit of 120 ends the wait when neither condition comes true, as happens while a
        // launch task is held. Callers therefore still have to check which outcome they got.
        loop.StepUntil([this] { return kernel->HasDisplayedStartingScreen() || IsErrorShown(); }, 120);
    }
    // An empty answer means there is nothing to stop a click, so this asks for a button that can
    // be pressed and not just one that exists.
    bool IsErrorShown() const { return driver.WhyNotClickable("TryAgainButton").empty(); }
    // Both halves matter: the cover has to be active and the room behind it hidden.
    bool IsCoverUp() const { return cover->IsActiveSelf() && !room->IsActiveSelf(); }

    engine::FrameLoop loop;
    engine::platform::Platform platform;
    // The lookup passed here has no value for any name, so the JSON text is all that this test
    // supplies.
    engine::Settings settings = engine::Settings::FromJsonText(
        R"({"BackendBaseUrl": "https://backend.test"})",
        [](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    engine::net::FakeHttpClient http;
    game::PlatformBindsInstaller platformBinds{{.Settings = &settings, .HttpClient = &http}};
    game::EndpointBindsInstaller endpointBinds;
    Journal journal;
    sdk::FakeFirebaseAuth firebase;
    JournalFacebook facebook{journal};
    JournalMixpanel mixpanel{journal};
    JournalLaunch catalogue{journal, "catalogue"};
    JournalLaunch attributes{journal, "attributes"};
    JournalPlayerData playerData{journal};
    authtest::ScriptedHandler<game::IGoogleSignInHandler> google;
    authtest::ScriptedHandler<game::IFacebookSignInHandler> facebookHandler;
    authtest::ScriptedHandler<game::IAppleSignInHandler> apple;
    authtest::ScriptedHandler<game::IAnonymousSignInHandler> guest;
    // Shows that fail before the starting screen's view can be made.
    int startingViewMissing = 0;
    // Kept as a member so that the replacement screen stays in place for the whole test.
    game::GameScreenFactory::ScopedKind startingScreen{"UserInitialOnboardingGameScreen", [this] {
                                                           return std::make_shared<StartingScreen>(
                                                               journal, startingViewMissing);
                                                       }};
    engine::scene::Scene scene{loop};
    engine::ui::EventSystem events{scene};
    engine::testing::UiDriver driver{scene};
    engine::di::SceneRunner runner{scene};
    // These point at objects made in the scene and stay null until Load fills them in.
    game::GameScreenController* screens = nullptr;
    game::GameplayKernel* kernel = nullptr;
    engine::scene::GameObject* room = nullptr;
    engine::scene::GameObject* cover = nullptr;
};

void KernelBinds::InstallBindings(engine::di::Container& container) {
    using engine::di::Injector;
    GameplayKernelTest& t = _test;
    container.Bind<sdk::IFirebaseAuth>().FromInstance(t.firebase);
    container.Bind<game::IFirebaseAppProvider>().FromFactory(
        [&t](Injector&) { return std::make_unique<JournalAppProvider>(t.journal, t.firebase); });
    // The sign-in facade is the real one. It takes its app provider from the container, so it gets
    // the journalling wrapper bound above and its dependency check appears in the journal.
    container.Bind<game::OrvellsFirebaseAuth, game::IOrvellsFirebaseAuth>().FromFactory(
        [&t](Injector& injector) {
            return std::make_unique<game::OrvellsFirebaseAuth>(
                *injector.Resolve<game::IFirebaseAppProvider>(), t.google, t.facebookHandler, t.apple,
                t.guest);
        });
    container.Bind<game::IInitializePostAuthentication>().FromInstance(t.playerData);
    container.Bind<game::FacebookInitializer>().FromFactory(
        [&t](Injector&) { return std::make_unique<game::FacebookInitializer>(t.facebook); });
    container.Bind<game::MixpanelSdkImplementation>().FromFactory(
        [&t](Injector&) { return std::make_unique<game::MixpanelSdkImplementation>(t.mixpanel); });
    // Two bindings of the same interface add up, and both tasks run. Their order here is the order
    // of the last two entries in LaunchStarts.
    container.Bind<game::IInitializeOnLaunch>().FromInstance(t.catalogue);
    container.Bind<game::IInitializeOnLaunch>().FromInstance(t.attributes);
    container.Bind<game::GameScreenController>().FromInstance(t.screens).NonLazy();
    container.Bind<game::DebugKernel>();
}

// The five entries of a launch in which each task starts once. Tests also use its size as the
// offset at which the sign-in entries begin.
const Journal LaunchStarts{"facebook started", "firebase app started", "mixpanel started",
                           "catalogue started", "attributes started"};

// The entries from index `from` on: with 7 entries and from = 5, the last two. An offset at or
// past the end gives an empty journal, so a start-up that stopped early fails the comparison
// instead of reading beyond the vector.
Journal Tail(const Journal& journal, std::size_t from) {
    return from < journal.size() ? Journal(journal.begin() + static_cast<std::ptrdiff_t>(from), journal.end())
                                 : Journal{};
}

} // namespace

TEST_F(GameplayKernelTest, AFirstLaunchStartsTheLaunchTasksInOrderThenSignsInThenShowsTheStartingScreen) {
    // A value other than 60, so the check after the load proves that the start-up changed the
    // rate.
    loop.SetTargetFrameRate(30);
    Load();
    EXPECT_EQ(loop.TargetFrameRate(), 60);
    EXPECT_TRUE(IsCoverUp()) << "hidden while the scene loads, a null entry skipped";
    EXPECT_TRUE(journal.empty()) << "the kernel starts in the first frame after the load";

    // The catalogue and attributes tasks wait for the next frame, so after a single step all five
    // have started and the sign-in check has not.
    loop.Step();
    EXPECT_EQ(journal, LaunchStarts) << "every task starts before any has ended";
    EXPECT_EQ(screens->ActiveGameScreen(), nullptr);
    StepUntilSettled();
    // No user is stored, so the player data step does not run, and "Startup" comes once with no
    // "Success".
    EXPECT_EQ(Tail(journal, LaunchStarts.size()), (Journal{"Startup", "starting screen shown"}));
    EXPECT_FALSE(cover->IsActiveSelf());
    EXPECT_TRUE(room->IsActiveSelf());
    EXPECT_EQ(facebook.IsInitialized(), true);
}

TEST_F(GameplayKernelTest, AStoredSignInRunsThePostAuthenticationStepBeforeAnyScreen) {
    firebase.SetCurrentUser(sdk::FirebaseUser{"player-7", std::nullopt, false, true, "anonymous"});
    playerData.Hold.emplace();
    Load();
    // Ten frames are more than the launch tasks need, so the start-up is now waiting on the held
    // player data.
    loop.StepFrames(10);
    EXPECT_EQ(journal.back(), "player data started");
    EXPECT_EQ(screens->ActiveGameScreen(), nullptr) << "no screen while the player's data loads";
    EXPECT_TRUE(IsCoverUp());

    playerData.Hold->TrySetResult();
    StepUntilSettled();
    // With a stored user "Startup" comes twice, before and after "Success", yet the starting
    // screen is shown once. The quotes are empty because the event carried an empty name.
    EXPECT_EQ(Tail(journal, LaunchStarts.size()),
              (Journal{"player data started", "player data done", "Startup", "Success \"\"", "Startup",
                       "starting screen shown"}));
    EXPECT_FALSE(cover->IsActiveSelf());
}

TEST_F(GameplayKernelTest, AFailedLaunchTaskKeepsTheCoverAndTryAgainRunsTheFailedOnesAgain) {
    // Three outcomes at once: two tasks fail, one stays pending, and the facebook and analytics
    // tasks succeed.
    firebase.Status = sdk::DependencyStatus::UnavailableMissing;
    catalogue.Failures = 1;
    attributes.Hold.emplace(); // still running when the others have failed
    engine::ScopedLogCapture capture;
    Load();
    StepUntilSettled();
    EXPECT_TRUE(IsErrorShown()) << "at the first failure, without waiting for the rest";
    EXPECT_EQ(driver.VisibleTexts(),
              (Journal{"Something went wrong", "The game could not start.", "Try again", "Close"}));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "Launch task `FirebaseAppProvider` failed"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "Dependencies failed: UnavailableMissing"));
    EXPECT_TRUE(IsCoverUp());
    EXPECT_EQ(journal, LaunchStarts) << "no sign-in check after a failed launch";

    // Repaired before the click, because the retry checks the dependencies again.
    firebase.Status = sdk::DependencyStatus::Available;
    driver.Click("TryAgainButton");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "catalogue is not reachable"))
        << "a failure that came while the pop-up showed is logged too";
    // Only the two failed tasks start again. The attributes task is still running from the first
    // attempt, and starting it again would add an entry here.
    EXPECT_EQ(Tail(journal, LaunchStarts.size()), (Journal{"firebase app started", "catalogue started"}))
        << "the facebook, analytics and attributes tasks are not run again";
    // Neither outcome can come while the attributes are held, so this wait runs to its limit.
    StepUntilSettled();
    EXPECT_FALSE(kernel->HasDisplayedStartingScreen()) << "the attributes are still loading";
    EXPECT_FALSE(IsErrorShown());

    attributes.Hold->TrySetResult();
    StepUntilSettled();
    // The offset skips the five first starts and the two retried ones, so the comparison begins at
    // index 7.
    EXPECT_EQ(Tail(journal, LaunchStarts.size() + 2), (Journal{"Startup", "starting screen shown"}));
    EXPECT_FALSE(cover->IsActiveSelf());
}

TEST_F(GameplayKernelTest, AFailedSignInCheckShowsTheErrorAndEitherButtonChecksAgain) {
    firebase.SetCurrentUser(sdk::FirebaseUser{"player-7", std::nullopt, false, true, "anonymous"});
    // One failure for the first check and one for the check after Close; the third, after Try
    // again, succeeds.
    playerData.Failures = 2;
    engine::ScopedLogCapture capture;
    Load();
    StepUntilSettled();
    EXPECT_TRUE(IsErrorShown());
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "The start-up sign-in check failed"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "the player's data did not come"));
    EXPECT_TRUE(IsCoverUp()) << "no StartupAuthAttemptedEvent after a failed step";
    EXPECT_EQ(screens->ActiveGameScreen(), nullptr);

    // Closing the pop-up does not give up: it starts the check again, just as Try again does.
    driver.Click("CloseButton");
    StepUntilSettled();
    EXPECT_TRUE(IsErrorShown()) << "failed again: a new pop-up";
    driver.Click("TryAgainButton");
    StepUntilSettled();
    // Three starts and a single "done" match the two failures. No launch entry appears among them,
    // so a retry at this stage does not go back to the launch tasks.
    EXPECT_EQ(Tail(journal, LaunchStarts.size()),
              (Journal{"player data started", "player data started", "player data started",
                       "player data done", "Startup", "Success \"\"", "Startup", "starting screen shown"}))
        << "the launch tasks ran once";
    EXPECT_FALSE(cover->IsActiveSelf());
}

TEST_F(GameplayKernelTest, UnloadingWhileThePopUpWaitsEndsTheStartUp) {
    catalogue.Failures = 1;
    engine::ScopedLogCapture capture;
    Load();
    StepUntilSettled();
    // Stops the test here if there is no pop-up, since the unload would then not interrupt the
    // wait this test is about.
    ASSERT_TRUE(IsErrorShown());
    runner.Unload();
    // Gives the interrupted start-up a few frames to finish. StepUntilSettled would not do here,
    // as it reads the kernel of the scene that was just unloaded.
    loop.StepFrames(3);
    // Unloading is a normal end, so the cancelled wait must not be logged as an exception.
    EXPECT_FALSE(capture->Contains(engine::LogLevel::Exception, "OperationCanceled"));
}

TEST_F(GameplayKernelTest, AStartingScreenThatCannotBeShownOffersToTryAgain) {
    // Fails the first attempt and the one after Close, so the third shows the screen.
    startingViewMissing = 2;
    engine::ScopedLogCapture capture;
    Load();
    StepUntilSettled();
    EXPECT_TRUE(IsErrorShown());
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "The starting screen could not be shown"));
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Exception, "Could not create UiElementType `InitialOnboarding`"));
    // A Show that throws must leave no active screen behind and must not count as displayed, or
    // the retry would be skipped.
    EXPECT_EQ(screens->ActiveGameScreen(), nullptr);
    EXPECT_FALSE(kernel->HasDisplayedStartingScreen());

    driver.Click("CloseButton");
    StepUntilSettled();
    EXPECT_TRUE(IsErrorShown()) << "failed again: a new pop-up";
    driver.Click("TryAgainButton");
    StepUntilSettled();
    EXPECT_TRUE(kernel->HasDisplayedStartingScreen());
    EXPECT_EQ(journal.back(), "starting screen shown");
    EXPECT_NE(screens->ActiveGameScreen(), nullptr);
}
