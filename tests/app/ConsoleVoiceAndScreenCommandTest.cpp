/*
 * Checks the voice and screen commands first as parsed lines and then as run by a front end. The
 * front end passes the target to an action from its options, and prints an error line when that
 * action throws or was not given. The actions here only note their argument, so a test can compare
 * what was called and in which order. Start must come before Run, because it creates the front
 * end.
 */
#include "app/console/ConsoleCommand.h"
#include "app/console/ConsoleFrontEnd.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Kind = app::ConsoleCommand::Kind;

// Quotes let a path hold a space and are not part of the target. A missing target throws, also
// when a space follows the command.
TEST(ConsoleVoiceAndScreenCommandTest, EachNamesWhatItUses) {
    auto voice = app::ConsoleCommand::Parse("voice \"my notes/hello.wav\"");
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->CommandKind, Kind::Voice);
    EXPECT_EQ(voice->Target, "my notes/hello.wav");
    auto screen = app::ConsoleCommand::Parse("screen MemoriesGameScreen");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->CommandKind, Kind::Screen);
    EXPECT_EQ(screen->Target, "MemoriesGameScreen");
    EXPECT_THROW(app::ConsoleCommand::Parse("voice"), app::ConsoleCommandError);
    EXPECT_THROW(app::ConsoleCommand::Parse("screen "), app::ConsoleCommandError);
}

// A front end over an empty scene whose voice and screen actions the test records.
class ConsoleVoiceAndScreenFrontEndTest : public ::testing::Test {
protected:
    // With false, both actions stay empty, which stands for a game that offers neither.
    void Start(bool withActions) {
        app::ConsoleFrontEndOptions options;
        if (withActions) {
            options.UseVoiceFile = [this](const std::string& file) {
                // Throws before the call is noted, so the failed file leaves no entry in `used`.
                if (file == "broken.wav") {
                    throw std::runtime_error("`broken.wav`: not a RIFF WAVE file");
                }
                used.push_back("voice " + file);
            };
            options.OpenScreen = [this](const std::string& kind) {
                used.push_back("screen " + kind);
            };
        }
        frontEnd = std::make_unique<app::ConsoleFrontEnd>(loop, scene, out, options);
    }

    void Run(std::initializer_list<const char*> lines) {
        for (const char* line : lines) {
            frontEnd->AddLine(line);
        }
        frontEnd->EndInput();
        ASSERT_TRUE(loop.StepUntil([&] { return frontEnd->IsFinished(); }, 1000));
    }

    engine::FrameLoop loop;
    engine::scene::Scene scene{loop};
    std::ostringstream out;
    std::unique_ptr<app::ConsoleFrontEnd> frontEnd;
    std::vector<std::string> used;
};

TEST_F(ConsoleVoiceAndScreenFrontEndTest, TheCommandsRunTheirActionsAndAFailingActionFailsTheCommand) {
    Start(true);
    Run({"voice hello.wav", "screen MemoriesGameScreen", "voice broken.wav"});
    EXPECT_EQ(used, (std::vector<std::string>{"voice hello.wav", "screen MemoriesGameScreen"}));
    EXPECT_NE(out.str().find("error: `broken.wav`: not a RIFF WAVE file"), std::string::npos) << out.str();
}

// Script mode is not set, and both errors are expected from one run, so the first failure must not
// stop the second command.
TEST_F(ConsoleVoiceAndScreenFrontEndTest, WithoutActionsTheCommandsFail) {
    Start(false);
    Run({"voice hello.wav", "screen MemoriesGameScreen"});
    EXPECT_NE(out.str().find("error: this game has no microphone input"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("error: this game cannot open screens by kind"), std::string::npos) << out.str();
}

} // namespace
