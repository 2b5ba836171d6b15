/*
 * Checks that the voice command makes a WAV file the input of the microphone and refuses other
 * targets. The fixture writes one good and one broken file; tests run the command directly, with a
 * stream for its output, and then start a recording to read the samples back.
 */
#include "app/console/ConsoleVoice.h"

#include "app/console/ConsoleCommand.h"
#include "engine/audio/WavFile.h"
#include "game/AiNpcChat/SpeechToText/SavWav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class ConsoleVoiceTest : public ::testing::Test {
protected:
    ConsoleVoiceTest() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        directory =
            std::filesystem::temp_directory_path() / ("lumakin-console-voice-" + std::to_string(getpid()));
        std::filesystem::create_directories(directory);
        // 240 samples at 24000 a second make 10 ms of a constant 0.5.
        const std::vector<std::uint8_t> wav =
            game::SavWav::ConvertToWav(std::vector<float>(240, 0.5f), 24000, 1);
        std::ofstream(directory / "hello.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        std::ofstream(directory / "broken.wav") << "not a recording";
    }
    ~ConsoleVoiceTest() override { std::filesystem::remove_all(directory); }

    std::filesystem::path directory;
    engine::FrameLoop loop;
    engine::audio::Microphone microphone;
    app::ConsoleVoice voice{loop, microphone};
    std::ostringstream out;
};

TEST_F(ConsoleVoiceTest, ThereIsAMicrophoneOnceAFileIsNamed) {
    EXPECT_TRUE(microphone.GetDevices().empty());
    app::ExtraConsoleCommand command = voice.Command();
    EXPECT_EQ(command.Name, "voice");
    const std::string file = (directory / "hello.wav").string();
    command.Run(file, out);
    EXPECT_EQ(out.str(), "microphone: each recording speaks " + file + "\n");
    command.Run(file, out); // the same device speaks the next file
    EXPECT_EQ(microphone.GetDevices(), std::vector<std::string>{"WAV file"});

    auto clip = microphone.Start("", false, 1, 24000);
    // 0.005 s at 24000 samples a second is 120 samples, half of the file, so the constant value is
    // still being played.
    loop.Step(0.005f);
    std::vector<float> heard(static_cast<std::size_t>(microphone.GetPosition("")));
    clip->GetData(heard, 0);
    ASSERT_EQ(heard.size(), 120u);
    EXPECT_NEAR(heard[0], 0.5f, 1e-4);
}

// A refused file must leave no trace: no device appears and nothing is printed.
TEST_F(ConsoleVoiceTest, AFileThatIsNoRecordingOrNoFileFailsTheCommand) {
    app::ExtraConsoleCommand command = voice.Command();
    EXPECT_THROW(command.Run((directory / "broken.wav").string(), out), engine::audio::WavFormatError);
    EXPECT_THROW(command.Run("", out), app::ConsoleCommandError);
    EXPECT_TRUE(microphone.GetDevices().empty());
    EXPECT_TRUE(out.str().empty());
}

} // namespace
