/*
 * Drives the console front end over a small scene, with frames stepped by hand, and compares what
 * it prints. Start loads the scene and attaches the front end to its screen controller; lines
 * added afterwards take effect as the loop steps. Output gathers in one string stream, which tests
 * read whole or, through Printed, from where they last looked. Script mode echoes each command and
 * ends with exit code 1 at the first failure, while interactive mode prints the error and goes on.
 */
#include "app/console/ConsoleFrontEnd.h"
#include "app/console/PlaceholderScene.h"
#include "engine/config/Settings.h"
#include "engine/di/SceneRunner.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Screens/GameScreenController.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The placeholder scene under the front end, stepped by hand.
class ConsoleFrontEndTest : public ::testing::Test {
protected:
    // Call this before using frontEnd, which is null until then. The backend address is set before
    // the scene is built, because the Welcome screen shows it in a label.
    void Start(bool scriptMode) {
        settings.Set("BackendBaseUrl", "http://127.0.0.1:4001");
        const app::GameScene placeholder = app::PlaceholderScene();
        game::PlatformServices services;
        services.Settings = &settings;
        runner.Load([&](engine::scene::Scene& s, engine::di::SceneContext& context) {
            placeholder.Build(s, context, services);
        });
        // Fetched after Load, since the view name and the controller below come from what the
        // scene has bound.
        engine::di::Container& container = *runner.GetContainer();
        app::ConsoleFrontEndOptions options;
        options.ScriptMode = scriptMode;
        // Asks for the view name at each call, so the answer can follow a change of screen. The
        // scene description is captured by copy because the local ends with Start.
        options.RootViewName = [placeholder, &container] {
            return placeholder.RootViewName(container);
        };
        // Reads the member at each call, so a test can change the list between frames.
        options.WritingObjects = [this] {
            return writing;
        };
        frontEnd = std::make_unique<app::ConsoleFrontEnd>(loop, scene, out, options);
        frontEnd->Watch(*container.Resolve<game::GameScreenController>());
    }

    // Queues every line before the first step and then closes the input, so a run also ends
    // without `quit`. The assertion leaves only this helper when it fails; the calling test goes
    // on to its own checks.
    void Run(std::initializer_list<const char*> lines) {
        for (const char* line : lines) {
            frontEnd->AddLine(line);
        }
        frontEnd->EndInput();
        ASSERT_TRUE(loop.StepUntil([&] { return frontEnd->IsFinished(); }, 1000));
    }

    // The order of these members matters: they are built from the top down, and the scene needs
    // the loop while the event system, runner and driver need the scene. Destruction runs the
    // other way, so the front end goes before the loop, scene and stream it was given.
    engine::FrameLoop loop;
    engine::platform::Platform platform;
    engine::Settings settings;
    engine::scene::Scene scene{loop};
    engine::ui::EventSystem events{scene};
    engine::di::SceneRunner runner{scene};
    engine::testing::UiDriver driver{scene};
    // Objects whose text counts as still being written; empty unless a test fills it.
    std::vector<engine::scene::GameObject*> writing;
    std::ostringstream out;
    std::unique_ptr<app::ConsoleFrontEnd> frontEnd;

    // What was printed since the last call.
    std::string Printed() {
        std::string all = out.str();
        std::string fresh = all.substr(_read);
        _read = all.size();
        return fresh;
    }
    // Adds a label under the Welcome view, so it is printed with the path Welcome/<name>. The
    // reference lets a test change the text or hide the object later.
    engine::ui::Label& WelcomeLabel(const char* name, std::string text) {
        engine::scene::GameObject& object = scene.CreateObject(name, &driver.Get("Welcome"));
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.SetSizeDelta({1000, 80});
        auto& label = object.AddComponent<engine::ui::Label>();
        label.SetText(std::move(text));
        return label;
    }

private:
    // Length of the output that Printed has already returned. With 10 characters seen and 25 in
    // the stream, the next call returns the last 15 and moves this to 25; the stream itself keeps
    // everything.
    std::size_t _read = 0;
};

// The heading and labels of the opening screen; the input and button lines that follow them are
// spelled out in the test.
const char* const WelcomeScreen = "[screen WelcomeScreen, view Welcome]\n"
                                  "label Welcome/Title \"Lumakin\"\n"
                                  "label Welcome/Backend \"Backend http://127.0.0.1:4001\"\n"
                                  "label Welcome/AiService \"AI service \"\n"
                                  "label Welcome/SignIn \"Sign-in \"\n";

} // namespace

// A new screen is printed in full, while typing prints just the changed input. The comment and the
// blank line leave no echo, and the `show` after `quit` does not run.
TEST_F(ConsoleFrontEndTest, AScriptIsEchoedWithEveryScreenChangeAndWhatEachCommandChanged) {
    Start(true);
    Run({"wait 0.1", "# a comment", "", "type Name Mira", "press Continue", "show", "quit", "show"});
    EXPECT_EQ(out.str(), "> wait 0.1\n" + std::string(WelcomeScreen) +
                             "input Welcome/Name \"\" placeholder \"Your name\"\n"
                             "button Welcome/Continue \"Continue\"\n"
                             "> type Name Mira\n"
                             "input Welcome/Name \"Mira\" focused\n"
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
    // Taken after the first step, so that the frame which starts the wait is not counted.
    const double start = loop.Time().UnscaledTime();
    ASSERT_TRUE(loop.StepUntil([&] { return frontEnd->IsFinished(); }, 1000, 0.1f));
    // A wait can end only on a frame, so with frames of 0.1 s it may run one frame over; 0.11
    // allows for that frame and rounding.
    EXPECT_NEAR(loop.Time().UnscaledTime() - start, 0.5, 0.11);
}

// `Hello/Back` is present but inactive while the Welcome screen shows, hence "is not active" and
// not "No object". The failing command is still echoed; the one after it is not.
TEST_F(ConsoleFrontEndTest, InAScriptTheFirstFailingCommandEndsTheGame) {
    Start(true);
    Run({"wait 0", "press Back", "press Continue"});
    EXPECT_NE(out.str().find("> press Back\nerror: `Hello/Back` is not active"), std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("> press Continue"), std::string::npos);
    EXPECT_EQ(frontEnd->ExitCode(), 1);
}

// A line that cannot be parsed ends a script just as a failing command does: echo, error, exit
// code 1.
TEST_F(ConsoleFrontEndTest, AMalformedScriptLineIsAFailure) {
    Start(true);
    Run({"wait 0", "jump", "press Continue"});
    EXPECT_NE(out.str().find("> jump\nerror: unknown command `jump`"), std::string::npos) << out.str();
    EXPECT_EQ(frontEnd->ExitCode(), 1);
}

// Both failures leave the queue running, so the last line still submits the field and opens the
// Hello screen. The greeting is "Hello!" because no name was typed.
TEST_F(ConsoleFrontEndTest, InteractiveFailuresArePrintedAndTheNextCommandRuns) {
    Start(false);
    Run({"wait 0", "press Nowhere", "jump", "submit Name"});
    const std::string output = out.str();
    EXPECT_NE(output.find("error: No object `Nowhere`\nerror: unknown command `jump`"), std::string::npos)
        << output;
    // The newline put in front lets the search also find an echo at the very start of the output.
    EXPECT_EQ(("\n" + output).find("\n> "), std::string::npos) << "typed commands are not echoed";
    EXPECT_NE(output.find("[screen HelloScreen, view Hello]\nlabel Hello/Greeting \"Hello!\"\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(frontEnd->ExitCode(), 0) << "the input ended";
}

// Changes made outside a command are reported after ReportInterval of game time, so each step runs
// at least that long before the output is read.
TEST_F(ConsoleFrontEndTest, BetweenScreensOnlyWhatChangedIsPrintedAsFramesRun) {
    Start(false);
    loop.Step();
    // Drops the opening screen, so the next call returns only what follows it.
    Printed();
    engine::ui::Label& status = WelcomeLabel("Status", "Connecting");
    loop.StepSeconds(app::ConsoleFrontEnd::ReportInterval);
    EXPECT_EQ(Printed(), "label Welcome/Status \"Connecting\"\n") << "a new element, without a command";
    status.SetText("Connected");
    loop.StepSeconds(app::ConsoleFrontEnd::ReportInterval);
    EXPECT_EQ(Printed(), "label Welcome/Status \"Connected\"\n") << "a changed label, with its new text";
    loop.StepSeconds(1);
    EXPECT_EQ(Printed(), "") << "nothing changed, nothing printed";
    // Hiding counts as a change: the label is printed once more with its last text, marked
    // "hidden".
    status.GetGameObject().SetActive(false);
    loop.StepSeconds(app::ConsoleFrontEnd::ReportInterval);
    EXPECT_EQ(Printed(), "hidden label Welcome/Status \"Connected\"\n");

    frontEnd->AddLine("press Title"); // fails: no change to report
    frontEnd->AddLine("show");
    loop.StepFrames(2);
    // Neither a failed command nor `show` may be followed by the "nothing changed" note.
    EXPECT_EQ(Printed().find("nothing changed"), std::string::npos);
}

// replace overwrites what was there, so Mira becomes Robin and not MiraRobin. The first clear
// empties the field and its placeholder is printed again; the second finds it empty and says
// "nothing changed". Typing Ana then gives "Hello, Ana!", which proves that no earlier text was
// left behind.
TEST_F(ConsoleFrontEndTest, ClearAndReplaceSetAFieldsTextAndNothingChangedIsSaid) {
    Start(true);
    Run({"wait 0.1", "type Name Mira", "replace Name Robin", "clear Name", "clear Name", "type Name Ana",
         "press Continue", "quit"});
    const std::string output = out.str();
    EXPECT_NE(output.find("> replace Name Robin\ninput Welcome/Name \"Robin\" focused\n"
                          "> clear Name\ninput Welcome/Name \"\" placeholder \"Your name\" focused\n"
                          "> clear Name\nnothing changed\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("label Hello/Greeting \"Hello, Ana!\""), std::string::npos) << output;
}

// Foreign text reaches the output in two ways, as the text of an element and as the echo of a
// command, and both must be escaped. A line break prints as \n, so one label stays on one line.
TEST_F(ConsoleFrontEndTest, TextFromOutsideIsPrintedEscaped) {
    Start(true);
    loop.Step();
    WelcomeLabel("Reply", "Look \x1b[31mred\x1b[0m, a \"quote\", a \\ and\na new line\x07\xC2\x9B");
    Run({"type Name \"\x1b]0;owned\x07\"", "show", "quit"});
    const std::string output = out.str();
    EXPECT_EQ(output.find('\x1b'), std::string::npos) << "no escape character reaches the terminal";
    EXPECT_EQ(output.find('\x07'), std::string::npos);
    EXPECT_EQ(output.find("\xC2\x9B"), std::string::npos) << "nor a C1 control";
    EXPECT_NE(output.find("label Welcome/Reply \"Look \\x1b[31mred\\x1b[0m, a \\\"quote\\\", a \\\\ and"
                          "\\na new line\\x07\\u009b\"\n"),
              std::string::npos)
        << output;
    EXPECT_NE(
        output.find("> type Name \"\\x1b]0;owned\\x07\"\ninput Welcome/Name \"\\x1b]0;owned\\x07\" focused"),
        std::string::npos)
        << output;
}

// While an object is listed in `writing`, its text is held back: one "typing" line, then silence
// even when the text changes. `show` does not wait and prints the text as it stands.
TEST_F(ConsoleFrontEndTest, TextBeingWrittenIsPrintedOnceItIsWritten) {
    Start(false);
    loop.Step();
    Printed();
    engine::ui::Label& reply = WelcomeLabel("Reply", "Y");
    writing = {&reply.GetGameObject()};
    loop.StepSeconds(app::ConsoleFrontEnd::ReportInterval);
    EXPECT_EQ(Printed(), "typing Welcome/Reply\n");
    reply.SetText("You said hi");
    loop.StepSeconds(app::ConsoleFrontEnd::ReportInterval * 3);
    EXPECT_EQ(Printed(), "") << "nothing while it is written";
    frontEnd->AddLine("show");
    loop.Step();
    EXPECT_NE(Printed().find("label Welcome/Reply \"You said hi\""), std::string::npos)
        << "show prints it as it is";
    reply.SetText("You said hi!");
    // Text and list both change before the next step, so the first report after the writing ends
    // carries the final text.
    writing.clear();
    loop.StepSeconds(app::ConsoleFrontEnd::ReportInterval);
    EXPECT_EQ(Printed(), "label Welcome/Reply \"You said hi!\"\n");
}

// A text wait is met by a part of a label: `Ready now` matches "Ready now!". A screen wait accepts
// `Welcome` as well as the full name `HelloScreen`.
TEST_F(ConsoleFrontEndTest, WaitForRunsTheGameUntilATextOrAScreenShowsOrItsLimitPasses) {
    Start(true);
    frontEnd->AddLine("wait-for screen Welcome 5");
    frontEnd->AddLine("wait-for text \"Ready now\" 5");
    frontEnd->AddLine("press Continue");
    frontEnd->AddLine("wait-for screen HelloScreen 1");
    frontEnd->AddLine("wait-for text Goodbye 2");
    frontEnd->AddLine("quit");
    frontEnd->EndInput();
    // One second is well within the limit of 5, so the wait must still hold back the press.
    loop.StepSeconds(1.0, 0.05f);
    EXPECT_EQ(out.str().find("> press Continue"), std::string::npos) << "the text has not shown";
    WelcomeLabel("Status", "Ready now!");
    ASSERT_TRUE(loop.StepUntil([&] { return frontEnd->IsFinished(); }, 1000, 0.05f));
    const std::string output = out.str();
    EXPECT_NE(output.find("label Welcome/Status \"Ready now!\"\n> press Continue\n"), std::string::npos)
        << output;
    EXPECT_NE(
        output.find("> wait-for text Goodbye 2\nerror: wait-for: no text with \"Goodbye\" showed within 2 s"),
        std::string::npos)
        << output;
    // The wait that ran out counts as a failure, so the script ends before `quit` is echoed.
    EXPECT_EQ(output.find("> quit"), std::string::npos);
    EXPECT_EQ(frontEnd->ExitCode(), 1);
    // One second before the text, a few frames for the press and the screen, then the two seconds.
    EXPECT_GE(loop.Time().UnscaledTime(), 3.0) << "the failed wait took its limit";
    // The waits take 1 s and 2 s; the remaining 0.6 s leaves room for twelve frames of 0.05 s.
    EXPECT_LT(loop.Time().UnscaledTime(), 3.6);
}
