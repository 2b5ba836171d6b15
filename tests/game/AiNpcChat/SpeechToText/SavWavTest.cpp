#include "game/AiNpcChat/SpeechToText/SavWav.h"
#include "game/AiNpcChat/SpeechToText/MicrophoneToWavStream.h"

#include "engine/text/Base64.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using game::SavWav;

std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

TEST(SavWavTest, AKnownSignalGivesTheseBytes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> samples = {0.0f, 0.5f, -1.0f, 1.0f, 1.5f, -2.0f, nan, -0.5f};
    const std::vector<std::uint8_t> expected = {
        'R',  'I',  'F',  'F',  0x34, 0x00, 0x00, 0x00, 'W',  'A',  'V',  'E',  // RIFF size 36 + 16
        'f',  'm',  't',  ' ',  0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, // 16, PCM, one channel
        0xC0, 0x5D, 0x00, 0x00, 0x80, 0xBB, 0x00, 0x00,                         // 24000 Hz, 48000 bytes/s
        0x02, 0x00, 0x10, 0x00, 'd',  'a',  't',  'a',  0x10, 0x00, 0x00, 0x00, // align 2, 16 bits, data 16
        0x00, 0x00, 0xFF, 0x3F, 0x01, 0x80, 0xFF, 0x7F,                         // 0, 16383, -32767, 32767
        0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00, 0x01, 0xC0,                         // clamped, NaN as 0, -16383
    };
    EXPECT_EQ(SavWav::ConvertToWav(samples, 24000, 1), expected);
    EXPECT_EQ(SavWav::ConvertToBase64Wave(samples, 24000, 1), engine::Base64Encode(expected));
}

TEST(SavWavTest, TheHeaderCountsTheSamples) {
    const std::vector<std::uint8_t> empty = SavWav::ConvertToWav({}, 24000, 1);
    ASSERT_EQ(empty.size(), 44u);
    EXPECT_EQ(U32At(empty, 4), 36u);
    EXPECT_EQ(U32At(empty, 40), 0u);

    const std::vector<std::uint8_t> second = SavWav::ConvertToWav(std::vector<float>(24000, 0.25f), 24000, 1);
    ASSERT_EQ(second.size(), 48044u);
    EXPECT_EQ(U32At(second, 4), 48036u);
    EXPECT_EQ(U32At(second, 40), 48000u);

    const auto clip = engine::AudioClip::Create("Stereo", 3, 2, 8000);
    const std::string stored = SavWav::SaveToStream(*clip).str();
    ASSERT_EQ(stored.size(), 44u + 12u); // three frames of two channels
    const std::vector<std::uint8_t> header(stored.begin(), stored.begin() + 44);
    EXPECT_EQ(header[22], 2);             // channels
    EXPECT_EQ(U32At(header, 28), 32000u); // byte rate
    EXPECT_EQ(header[32], 4);             // block align
    EXPECT_EQ(U32At(header, 40), 12u);    // data size
}

TEST(SavWavTest, SamplesConvertInSinglePrecisionTowardZero) {
    EXPECT_EQ(SavWav::ConvertSample(1.0f), 32767);
    EXPECT_EQ(SavWav::ConvertSample(-1.0f), -32767);
    EXPECT_EQ(SavWav::ConvertSample(0.5f), 16383);
    EXPECT_EQ(SavWav::ConvertSample(0.00003f), 0);
    EXPECT_EQ(SavWav::ConvertSample(-0.99999f), -32766);
    EXPECT_EQ(SavWav::ConvertSample(std::numeric_limits<float>::infinity()), 32767);
}

TEST(MicrophoneToWavStreamTest, AGrowingWavReadFromItsStart) {
    game::MicrophoneToWavStream stream(24000, 15);
    EXPECT_EQ(stream.Length(), 44);
    std::vector<std::uint8_t> header(44);
    EXPECT_EQ(stream.Read(header, 0, 44), 44);
    EXPECT_EQ(U32At(header, 40), 720000u); // room for 15 s
    EXPECT_EQ(U32At(header, 4), 720036u);

    stream.WriteWavFragment(std::vector<float>{1.0f, -1.0f});
    EXPECT_EQ(stream.Length(), 48);
    std::vector<std::uint8_t> buffer(8, 0xEE);
    EXPECT_EQ(stream.Read(buffer, 2, 6), 4);
    EXPECT_EQ(buffer, (std::vector<std::uint8_t>{0xEE, 0xEE, 0xFF, 0x7F, 0x01, 0x80, 0xEE, 0xEE}));
    EXPECT_EQ(stream.Position(), 48);
    EXPECT_EQ(stream.Read(buffer, 0, 8), 0);

    EXPECT_EQ(stream.Seek(-4, std::ios::end), 44);
    EXPECT_EQ(stream.Seek(2, std::ios::cur), 46);
    EXPECT_THROW(stream.Seek(-1, std::ios::beg), std::out_of_range);
    EXPECT_THROW(stream.Read(buffer, 4, 5), std::out_of_range);
    try {
        stream.Write(buffer, 0, 1);
        ADD_FAILURE() << "written";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Use WriteWavFragment instead");
    }
    stream.SetLength(44);
    EXPECT_EQ(stream.Length(), 44);
}

} // namespace
