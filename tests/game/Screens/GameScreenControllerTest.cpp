/*
 * Exercises the screen controller with tiny screens that write each call they receive to a shared
 * trace. Comparing the whole trace fixes the order of hiding, injecting, skipping, showing and the
 * update event, and also proves that nothing extra was called. The cases cover normal switches,
 * repeated kinds, chains of skips, navigation from inside a screen, and screens that throw while
 * being shown. The fixture clears the trace and builds a new scene, container and controller for
 * each test.
 */
#include "game/Screens/GameScreenController.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "game/Screens/GameScreenExtensions.h"
#include "game/Screens/UnavailableGameScreen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace game;

namespace {

// Shared at namespace scope because the screens and the event handler have no link to the fixture.
// It outlives each test, so setup has to clear it.
std::vector<std::string> trace;

// Each number makes a separate C++ type, so Kind<1> and Kind<2> are different kinds to the
// controller while two Kind<1> objects are the same kind.
template <int N> class Kind : public GameScreen {
public:
    explicit Kind(std::shared_ptr<GameScreen> skipTo = nullptr) : _skipTo(std::move(skipTo)) {}
    void Inject(engine::di::Injector& injector) override {
        GameScreen::Inject(injector);
        trace.push_back("inject " + std::to_string(N));
    }
    void Show(GameScreen* old) override {
        trace.push_back("show " + std::to_string(N) + (old ? " after old" : " first"));
    }
    void Hide() override { trace.push_back("hide " + std::to_string(N)); }
    // The target is moved out, so a screen redirects once and answers null if asked again. A null
    // answer ends the chain.
    std::shared_ptr<GameScreen> TryGetSkippedGameScreen() override {
        trace.push_back("skip? " + std::to_string(N));
        return std::exchange(_skipTo, nullptr);
    }

private:
    std::shared_ptr<GameScreen> _skipTo;
};

// Skips to a fresh screen of its own kind, forever.
class Endless : public GameScreen {
public:
    explicit Endless(int depth = 0) : Depth(depth) {}
    std::shared_ptr<GameScreen> TryGetSkippedGameScreen() override {
        return std::make_shared<Endless>(Depth + 1);
    }
    void Show(GameScreen*) override { trace.push_back("show endless " + std::to_string(Depth)); }
    int Depth;
};

// A screen whose Show fails, as one whose view is not in the scene.
class Broken : public GameScreen {
public:
    void Show(GameScreen*) override {
        trace.push_back("show broken");
        throw std::invalid_argument("Could not create UiElementType `MainMenu`");
    }
    void Hide() override { trace.push_back("hide broken"); }
};

class BackPress : public GameScreen {
public:
    std::string name = "back press";
    // Switches away from itself in the middle of its own method. The name is a member, so reading
    // it afterwards touches this object and needs it to be still alive.
    void Press() {
        gameScreenController->ShowGameScreen(std::make_shared<Kind<9>>());
        trace.push_back(name + " still running"); // the screen is retired, not freed
    }
};

class GameScreenControllerTest : public ::testing::Test {
protected:
    // The controller is bound before the container runs and injected after it. The handler is
    // subscribed last and records whether an old and a new screen were passed, for example "event
    // null -> new" for the first one.
    void SetUp() override {
        trace.clear();
        auto& object = scene.CreateObject("Screens");
        controller = &object.AddComponent<GameScreenController>();
        container.Bind<GameScreenController>().FromInstance(controller);
        container.Run();
        container.Inject(*controller);
        controller->GameScreenUpdatedEvent().Subscribe(
            [](GameScreen* sender, const GameScreenUpdatedArgs& args) {
                trace.push_back(std::string("event ") + (sender ? "old" : "null") + " -> " +
                                (args.NewGameScreen ? "new" : "none"));
            });
    }

    // The scene and container both refer to the loop, so it is declared first and destroyed after
    // them.
    engine::FrameLoop loop;
    engine::scene::Scene scene{loop};
    engine::di::Container container{&loop};
    GameScreenController* controller = nullptr;
};

} // namespace

TEST_F(GameScreenControllerTest, FirstScreenThenAnotherInTransitionOrder) {
    controller->ShowGameScreen(std::make_shared<Kind<1>>());
    controller->ShowGameScreen(std::make_shared<Kind<2>>());
    // The old screen is hidden before the new one is even injected, and the event comes after the
    // show. Nothing is hidden on the first switch because no screen was active.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"inject 1", "skip? 1", "show 1 first", "event null -> new", "hide 1",
                                        "inject 2", "skip? 2", "show 2 after old", "event old -> new"}));
    EXPECT_TRUE(GameScreenExtensions::IsGameScreenType<Kind<2>>(controller->ActiveGameScreen()));
    EXPECT_FALSE(GameScreenExtensions::IsGameScreenType<Kind<2>>(nullptr));
}

TEST_F(GameScreenControllerTest, ScreensOfTheActiveKindAreIgnored) {
    controller->ShowGameScreen(std::make_shared<Kind<1>>());
    GameScreen* first = controller->ActiveGameScreen();
    trace.clear();
    // This Kind<1> would lead on to Kind<2>, but the request is dropped before injection, so not
    // even a skip query is traced.
    controller->ShowGameScreen(std::make_shared<Kind<1>>(std::make_shared<Kind<2>>()));
    EXPECT_TRUE(trace.empty()) << "the requested kind is compared, not where its skips lead";
    EXPECT_EQ(controller->ActiveGameScreen(), first);
}

TEST_F(GameScreenControllerTest, SkippedScreensAreInjectedButNeverShown) {
    controller->ShowGameScreen(
        std::make_shared<Kind<1>>(std::make_shared<Kind<2>>(std::make_shared<Kind<3>>())));
    // Screens 1 and 2 are injected before being asked where they lead, so their answer may rely on
    // injected services. Screen 3 is shown as "first", because skipped screens do not count as the
    // previous one.
    EXPECT_EQ(trace, (std::vector<std::string>{"inject 1", "skip? 1", "inject 2", "skip? 2", "inject 3",
                                               "skip? 3", "show 3 first", "event null -> new"}));
}

TEST_F(GameScreenControllerTest, TheTwentyFifthSkipStaysActiveAndTheLimitIsLogged) {
    engine::ScopedLogCapture capture;
    controller->ShowGameScreen(std::make_shared<Endless>());
    auto* shown = dynamic_cast<Endless*>(controller->ActiveGameScreen());
    ASSERT_NE(shown, nullptr);
    // The request has depth 0 and each skip adds one, so 25 skips end at depth 25. That screen is
    // shown although it would skip again.
    EXPECT_EQ(shown->Depth, 25);
    EXPECT_EQ(trace.front(), "show endless 25");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "Attempting to set GameScreen `"));
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Error, "Endless` exceeded maximum skip screen iterations"));
}

TEST_F(GameScreenControllerTest, AScreenNavigatingFromItsOwnHandlerKeepsRunning) {
    controller->ShowGameScreen(std::make_shared<BackPress>());
    auto* back = static_cast<BackPress*>(controller->ActiveGameScreen());
    back->Press();
    // This is the last entry, so the switch, including the show of Kind<9> and its event, finished
    // inside the press.
    EXPECT_EQ(trace.back(), "back press still running");
    // The back pointer must not be used past this step, because the screen it points to may be
    // gone.
    loop.Step(); // retired screens go at the end of the frame
    EXPECT_TRUE(GameScreenExtensions::IsGameScreenType<Kind<9>>(controller->ActiveGameScreen()));
}

TEST_F(GameScreenControllerTest, AScreenThatFailsToShowLeavesThePreviousOneActiveAndShownAgain) {
    controller->ShowGameScreen(std::make_shared<Kind<1>>());
    GameScreen* first = controller->ActiveGameScreen();
    trace.clear();
    engine::ScopedLogCapture capture;
    controller->ShowGameScreen(std::make_shared<Broken>());
    // The failed screen is hidden too, which lets it undo a partly completed show. Screen 1 is
    // then shown again without a second injection, and "first" means it received no old screen.
    EXPECT_EQ(trace, (std::vector<std::string>{"hide 1", "show broken", "hide broken", "show 1 first"}))
        << "no event: nothing changed";
    EXPECT_EQ(controller->ActiveGameScreen(), first);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "could not be shown"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "Could not create UiElementType `MainMenu`"));

    trace.clear();
    controller->ShowGameScreen(std::make_shared<Broken>());
    // Index 0 is the hiding of screen 1, so index 1 is the second attempt. A broken screen
    // recorded as active would have made this request look like a repeat.
    EXPECT_EQ(trace.at(1), "show broken") << "a press after the failure is not ignored";
    controller->ShowGameScreen(std::make_shared<Kind<2>>());
    EXPECT_TRUE(GameScreenExtensions::IsGameScreenType<Kind<2>>(controller->ActiveGameScreen()));
}

TEST_F(GameScreenControllerTest, AFirstScreenThatFailsToShowPassesTheFailureOnWithNoScreenActive) {
    engine::ScopedLogCapture capture;
    // With no earlier screen to go back to, the exception reaches the caller instead of being
    // logged and absorbed. The controller must stay usable, which the Kind<1> request below
    // checks.
    EXPECT_THROW(controller->ShowGameScreen(std::make_shared<Broken>()), std::invalid_argument);
    EXPECT_EQ(controller->ActiveGameScreen(), nullptr);
    controller->ShowGameScreen(std::make_shared<Kind<1>>());
    EXPECT_TRUE(GameScreenExtensions::IsGameScreenType<Kind<1>>(controller->ActiveGameScreen()));
}

TEST_F(GameScreenControllerTest, StandInsForKindsNotBuiltYetAreToldApartByTheKindTheyStandFor) {
    engine::ScopedLogCapture capture;
    controller->ShowGameScreen(std::make_shared<UnavailableGameScreen>("CaringGameScreen"));
    GameScreen* caring = controller->ActiveGameScreen();
    controller->ShowGameScreen(std::make_shared<UnavailableGameScreen>("CaringGameScreen"));
    EXPECT_EQ(controller->ActiveGameScreen(), caring) << "the same kind is ignored";
    controller->ShowGameScreen(std::make_shared<UnavailableGameScreen>("DecorationEditGameScreen"));
    auto* shown = dynamic_cast<UnavailableGameScreen*>(controller->ActiveGameScreen());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetKindName(), "DecorationEditGameScreen");
}
