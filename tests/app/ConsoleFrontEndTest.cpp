#include "app/console/ConsoleFrontEnd.h"
#include "app/console/PlaceholderScene.h"
#include "engine/config/Settings.h"
#include "engine/di/SceneRunner.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/Screens/GameScreenController.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The placeholder scene under the front end, stepped by hand.
class ConsoleFrontEndTest : public ::testing::Test {
protected:
    void Start(bool scriptMode) {
        settings.Set("BackendBaseUrl", "http://127.0.0.1:4001");
        const app::GameScene placeholder = app::PlaceholderScene();
        game::PlatformServices services;
        services.Settings = &settings;
        runner.Load([&](engine::scene::Scene& s, engine::di::SceneContext& context) {
            placeholder.Build(s, context, services);
        });
        engine::di::Container& container = *runner.GetContainer();
        app::ConsoleFrontEndOptions options;
        options.ScriptMode = scriptMode;
        options.RootViewName = [placeholder, &container] {
            return placeholder.RootViewName(container);
        };
        frontEnd = std::make_unique<app::ConsoleFrontEnd>(loop, scene, out, options);
        frontEnd->Watch(*container.Resolve<game::GameScreenController>());
    }

    void Run(std::initializer_list<const char*> lines) {
        for (const char* line : lines) {
            frontEnd->AddLine(line);
        }
        frontEnd->EndInput();
        ASSERT_TRUE(loop.StepUntil([&] { return frontEnd->IsFinished(); }, 1000));
    }

    engine::FrameLoop loop;
    engine::platform::Platform platform;
    engine::Settings settings;
    engine::scene::Scene scene{loop};
    engine::ui::EventSystem events{scene};
    engine::di::SceneRunner runner{scene};
    std::ostringstream out;
    std::unique_ptr<app::ConsoleFrontEnd> frontEnd;
};

const char* const WelcomeScreen = "[screen WelcomeScreen, view Welcome]\n"
                                  "label Welcome/Title \"Lumakin\"\n"
                                  "label Welcome/Backend \"Backend http://127.0.0.1:4001\"\n"
                                  "label Welcome/AiService \"AI service \"\n"
                                  "label Welcome/SignIn \"Sign-in \"\n";

} // namespace

TEST_F(ConsoleFrontEndTest, AScriptIsEchoedAndEveryScreenChangeIsPrinted) {
    Start(true);
    Run({"wait 0.1", "# a comment", "", "type Name Mira", "press Continue", "show", "quit", "show"});
    EXPECT_EQ(out.str(), "> wait 0.1\n" + std::string(WelcomeScreen) +
                             "input Welcome/Name \"\" placeholder \"Your name\"\n"
                             "button Welcome/Continue \"Continue\"\n"
                             "> type Name Mira\n"
                             "> press Continue\n"
                             "[screen HelloScreen, view Hello]\n"
                             "label Hello/Greeting \"Hello, Mira!\"\n"
                             "button Hello/Back \"Back\"\n"
                             "> show\n"
                             "[screen HelloScreen, view Hello]\n"
                             "label Hello/Greeting \"Hello, Mira!\"\n"
                             "button Hello/Back \"Back\"\n"
                             "> quit\n");
    EXPECT_EQ(frontEnd->ExitCode(), 0);
}

TEST_F(ConsoleFrontEndTest, WaitLetsTheGameRunThatLongBeforeTheNextCommand) {
    Start(true);
    frontEnd->AddLine("wait 0.5");
    frontEnd->AddLine("quit");
    loop.Step(); // the wait starts
    const double start = loop.Time().UnscaledTime();
    ASSERT_TRUE(loop.StepUntil([&] { return frontEnd->IsFinished(); }, 1000, 0.1f));
    EXPECT_NEAR(loop.Time().UnscaledTime() - start, 0.5, 0.11);
}

TEST_F(ConsoleFrontEndTest, InAScriptTheFirstFailingCommandEndsTheGame) {
    Start(true);
    Run({"wait 0", "press Back", "press Continue"});
    EXPECT_NE(out.str().find("> press Back\nerror: `Hello/Back` is not active"), std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("> press Continue"), std::string::npos);
    EXPECT_EQ(frontEnd->ExitCode(), 1);
}

TEST_F(ConsoleFrontEndTest, AMalformedScriptLineIsAFailure) {
    Start(true);
    Run({"wait 0", "jump", "press Continue"});
    EXPECT_NE(out.str().find("> jump\nerror: unknown command `jump`"), std::string::npos) << out.str();
    EXPECT_EQ(frontEnd->ExitCode(), 1);
}

TEST_F(ConsoleFrontEndTest, InteractiveFailuresArePrintedAndTheNextCommandRuns) {
    Start(false);
    Run({"wait 0", "press Nowhere", "jump", "submit Name"});
    const std::string output = out.str();
    EXPECT_NE(output.find("error: No object `Nowhere`\nerror: unknown command `jump`"), std::string::npos)
        << output;
    EXPECT_EQ(("\n" + output).find("\n> "), std::string::npos) << "typed commands are not echoed";
    EXPECT_NE(output.find("[screen HelloScreen, view Hello]\nlabel Hello/Greeting \"Hello!\"\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(frontEnd->ExitCode(), 0) << "the input ended";
}
