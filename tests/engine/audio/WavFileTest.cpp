/*
 * Builds WAV files byte by byte in memory and compares the decoded floats with values worked out
 * by hand. Put and PutTag write single fields, Wav puts them together into a file, and Pcm16
 * supplies the bytes of 16-bit samples. The device tests write such bytes to a temporary directory
 * and let a microphone record them through the file device. There the frame loop is the clock: the
 * seconds stepped decide how many samples have arrived.
 */
#include "engine/audio/WavFile.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/WavFileMicrophoneDevice.h"
#include "engine/loop/FrameLoop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;
using namespace engine::audio;

namespace {

// Appends the low bytes of the value, lowest first, which is the byte order of WAV: 16 in 4 bytes
// becomes 16, 0, 0, 0.
void Put(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Copies exactly four characters and looks for no terminator, so a shorter tag must be padded, as
// "fmt " is with its space.
void PutTag(std::vector<std::uint8_t>& bytes, const char* tag) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

// A WAV file: the format chunk (format code, channels, rate, bits), an extra chunk, then the data.
std::vector<std::uint8_t> Wav(std::uint16_t format, int channels, int rate, int bits,
                              const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes;
    PutTag(bytes, "RIFF");
    // The RIFF size counts what follows it: 4 for WAVE, 24 for the format chunk with its header,
    // 10 for the LIST chunk with its padding, 8 for the data header, and the data.
    Put(bytes, static_cast<std::uint32_t>(4 + 24 + 10 + 8 + data.size()), 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put(bytes, 16, 4);
    Put(bytes, format, 2);
    Put(bytes, static_cast<std::uint32_t>(channels), 2);
    Put(bytes, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
    Put(bytes, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(bytes, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(bytes, static_cast<std::uint32_t>(bits), 2);
    PutTag(bytes, "LIST"); // skipped, padded to an even size
    // The chunk states 1 byte but takes up 2. A reader that skips just the stated size would look
    // for the data chunk one byte too early.
    Put(bytes, 1, 4);
    bytes.push_back(0);
    bytes.push_back(0);
    PutTag(bytes, "data");
    Put(bytes, static_cast<std::uint32_t>(data.size()), 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> data;
    for (std::int16_t sample : samples) {
        // The cast keeps the bits of a negative sample: -32768 becomes 0x8000 and is written as
        // 0x00, 0x80.
        Put(data, static_cast<std::uint16_t>(sample), 2);
    }
    return data;
}

TEST(WavFileTest, ReadsEveryPcmSizeAndFloat) {
    struct Case {
        const char* Name;
        std::uint16_t Format;
        int Bits;
        std::vector<std::uint8_t> Data;
        std::vector<float> Expected;
    };
    // Each row holds -1, 0 and 0.5 in its own layout. 8-bit samples are unsigned around 128, so
    // 192 is (192 - 128) / 128 = 0.5. The wider integers are signed and scaled by their negative
    // limit, as in 16384 / 32768, and the float row holds the bit patterns of the floats
    // themselves.
    const std::vector<Case> cases = {
        {"8-bit", 1, 8, {0, 128, 192}, {-1.0f, 0.0f, 0.5f}},
        {"16-bit", 1, 16, Pcm16({-32768, 0, 16384}), {-1.0f, 0.0f, 0.5f}},
        {"24-bit", 1, 24, {0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40}, {-1.0f, 0.0f, 0.5f}},
        {"32-bit", 1, 32, {0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0x40}, {-1.0f, 0.0f, 0.5f}},
        {"float", 3, 32, {0, 0, 0x80, 0xBF, 0, 0, 0, 0, 0, 0, 0, 0x3F}, {-1.0f, 0.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const WavSound sound = DecodeWav(Wav(c.Format, 1, 16000, c.Bits, c.Data));
        EXPECT_EQ(sound.Channels, 1);
        EXPECT_EQ(sound.Frequency, 16000);
        EXPECT_EQ(sound.Samples, c.Expected);
    }
}

TEST(WavFileTest, MixesChannelsToMonoAndKeepsWholeFramesOfACutDataChunk) {
    std::vector<std::uint8_t> bytes = Wav(1, 2, 8000, 16, Pcm16({16384, 0, -16384, -16384, 100}));
    const WavSound sound = DecodeWav(bytes);
    EXPECT_EQ(sound.Frames(), 2u); // the fifth sample is half a frame
    // Mono is the mean of a frame's channels: 0.5 and 0 give 0.25, and twice -0.5 gives -0.5.
    EXPECT_EQ(sound.Mono(), (std::vector<float>{0.25f, -0.5f}));

    // Of the 10 data bytes 4 remain, which is one stereo frame, although the chunk header still
    // states 10.
    bytes.resize(bytes.size() - 6); // the file ends inside its data chunk
    EXPECT_EQ(DecodeWav(bytes).Frames(), 1u);
}

TEST(WavFileTest, RefusesWhatIsNotAReadableWav) {
    // Turns the outcome into text: the error's message, or "read" if the file was accepted. A
    // wrongly accepted file then fails the comparison like a wrong message does.
    const auto message = [](const std::vector<std::uint8_t>& bytes) {
        try {
            DecodeWav(bytes);
        } catch (const WavFormatError& error) {
            return std::string(error.what());
        }
        return std::string("read");
    };
    EXPECT_EQ(message({'R', 'I', 'F', 'F'}), "not a RIFF WAVE file");
    EXPECT_EQ(message(Wav(2, 1, 8000, 4, {1, 2})),
              "only PCM and 32-bit float samples are supported (format 2)");
    EXPECT_EQ(message(Wav(1, 1, 8000, 12, {1, 2})), "unsupported sample size of 12 bits");
    EXPECT_EQ(message(Wav(1, 0, 8000, 16, {1, 2})), "the format names no channels or no sample rate");
    std::vector<std::uint8_t> noData = Wav(1, 1, 8000, 16, {});
    // With no samples the last 8 bytes are the data chunk's header, so the file now ends after its
    // LIST chunk.
    noData.resize(noData.size() - 8);
    EXPECT_EQ(message(noData), "the file has no data chunk");
    EXPECT_THROW(ReadWavFile("/nonexistent/voice.wav"), WavFormatError);
}

TEST(WavFileTest, ResamplingInPiecesGivesTheSamplesOfOneGo) {
    const std::vector<float> samples = {0.0f, 1.0f, 0.0f, -1.0f};
    // Going from 2 Hz to 3 Hz, 4 samples become 4 * 3 / 2 = 6.
    EXPECT_EQ(ResampledLength(4, 2, 3), 6u);
    std::vector<float> resampled;
    for (std::size_t i = 0; i < 6; ++i) {
        resampled.push_back(ResampleAt(samples, 2, 3, i));
    }
    // Output i lies at source position i * 2 / 3, with straight lines between samples. Output 2 is
    // at 1.33, a third of the way from 1 to 0, so it is 2/3. Output 5 is at 3.33, past the last
    // sample, which is held.
    const std::vector<float> expected = {0.0f, 2.0f / 3, 2.0f / 3, 0.0f, -2.0f / 3, -1.0f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(resampled[i], expected[i], 1e-6) << i;
    }
    EXPECT_EQ(ResampleAt(samples, 8000, 8000, 2), 0.0f);
}

class WavFileMicrophoneDeviceTest : public ::testing::Test {
protected:
    WavFileMicrophoneDeviceTest() {
        // The process id keeps test processes that run side by side from deleting each other's
        // files.
        directory =
            std::filesystem::temp_directory_path() / ("lumakin-wav-device-" + std::to_string(getpid()));
        std::filesystem::create_directories(directory);
        microphone.AddDevice(device);
    }
    ~WavFileMicrophoneDeviceTest() override { std::filesystem::remove_all(directory); }

    std::filesystem::path WriteWav(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path path = directory / name;
        // The stream is a temporary, so it is closed at the end of this statement and the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Reads back the part recorded so far. The position sets the length, so the untouched zeros at
    // the end of the clip stay out of the comparison.
    std::vector<float> Recorded(const std::shared_ptr<AudioClip>& clip) {
        std::vector<float> samples(static_cast<std::size_t>(microphone.GetPosition("")));
        clip->GetData(samples, 0);
        return samples;
    }

    std::filesystem::path directory;
    // Declared before the microphone and the device, the loop is destroyed after them.
    FrameLoop loop;
    Microphone microphone;
    std::shared_ptr<WavFileMicrophoneDevice> device = std::make_shared<WavFileMicrophoneDevice>(loop);
};

TEST_F(WavFileMicrophoneDeviceTest, SpeaksTheFileInRealTimeThenSilenceAndFromTheStartAtEachRecording) {
    std::vector<std::int16_t> ramp;
    for (int i = 1; i <= 10; ++i) {
        ramp.push_back(static_cast<std::int16_t>(i * 1000));
    }
    device->SetFile(WriteWav("ramp.wav", Wav(1, 1, 100, 16, Pcm16(ramp))));
    EXPECT_EQ(microphone.GetDevices(), std::vector<std::string>{"WAV file"});

    auto clip = microphone.Start("", false, 1, 100);
    EXPECT_EQ(microphone.GetPosition(""), 0);
    loop.Step(0.04f); // 4 samples have been spoken by this frame
    EXPECT_EQ(microphone.GetPosition(""), 4);
    // Three steps of 0.04 s make 0.12 s, or 12 samples at 100 Hz, two more than the file holds.
    loop.Step(0.04f);
    loop.Step(0.04f);
    std::vector<float> expected;
    for (std::int16_t sample : ramp) {
        expected.push_back(sample / 32768.0f);
    }
    expected.push_back(0.0f); // after the file: silence
    expected.push_back(0.0f);
    EXPECT_EQ(Recorded(clip), expected);

    microphone.End("");
    EXPECT_FALSE(device->IsCapturing());
    // No recording runs during this step, so its 0.04 s must not move the next recording forward
    // in the file.
    loop.Step(0.04f);
    clip = microphone.Start("", false, 1, 200); // at twice the file's rate, from its start again
    loop.Step(0.02f);
    const std::vector<float> again = Recorded(clip);
    // 0.02 s at 200 Hz is 4 samples. Every second one falls midway between two file samples, so
    // the one after 1000 is (1000 + 2000) / 2 = 1500.
    ASSERT_EQ(again.size(), 4u);
    EXPECT_FLOAT_EQ(again[0], ramp[0] / 32768.0f);
    EXPECT_FLOAT_EQ(again[1], (ramp[0] + ramp[1]) / 2 / 32768.0f);
    EXPECT_FLOAT_EQ(again[2], ramp[1] / 32768.0f);
}

TEST_F(WavFileMicrophoneDeviceTest, WithoutAFileItCapturesSilenceAndABadFileKeepsThePreviousOne) {
    auto clip = microphone.Start("", false, 1, 100);
    // Silence keeps time like a file does: 0.05 s at 100 Hz still delivers 5 samples.
    loop.Step(0.05f);
    EXPECT_EQ(Recorded(clip), std::vector<float>(5, 0.0f));

    const auto good = WriteWav("good.wav", Wav(1, 1, 100, 16, Pcm16({16384})));
    device->SetFile(good);
    // The new file has to be decoded before the old one is given up, so that a failure leaves the
    // device as it was.
    EXPECT_THROW(device->SetFile(WriteWav("bad.wav", {'n', 'o'})), WavFormatError);
    EXPECT_EQ(device->GetFile(), good);
}

} // namespace
