/*
 * Builds WAV data in two independent steps: a header whose sizes are computed from the announced
 * sample count, and a body of converted samples appended behind it. The whole-file helpers run the
 * header step first and the body second. Since the body step never goes back to the header, the
 * count given to WriteHeader has to match what is appended later if the sizes are to agree.
 */
#include "game/AiNpcChat/SpeechToText/SavWav.h"

#include "engine/text/Base64.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

// WAV numbers are little-endian whatever the host's order: 24000 is 0x5DC0 and is stored as C0 5D
// 00 00.
void PutU32(std::array<char, SavWav::HeaderSize>& header, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        header[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void PutU16(std::array<char, SavWav::HeaderSize>& header, std::size_t at, std::uint16_t value) {
    header[at] = static_cast<char>(value & 0xFF);
    header[at + 1] = static_cast<char>(value >> 8);
}

// The array size of 5 admits four-character literals with their terminator; the terminator is not
// copied, as it would spill into the next field.
void PutTag(std::array<char, SavWav::HeaderSize>& header, std::size_t at, const char (&tag)[5]) {
    std::copy(tag, tag + 4, header.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

std::int16_t SavWav::ConvertSample(float sample) {
    // NaN is the one value unequal to itself. It has to be caught here, since clamp would let it
    // through and converting it to an integer is undefined.
    if (!(sample == sample)) {
        return 0;
    }
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // 0.5 gives 16383 (16383.5 truncated) and -1.0 gives -32767, so -32768 does not occur.
    return static_cast<std::int16_t>(clamped * 32767.0f);
}

void SavWav::WriteHeader(std::ostream& stream, int hz, int channels, int samples) {
    const auto channelCount = static_cast<std::uint32_t>(channels);
    // `samples` counts per channel: 100 samples in 2 channels take 400 bytes.
    const std::uint32_t dataSize = channelCount * static_cast<std::uint32_t>(samples) * 2u;
    std::array<char, HeaderSize> header{};
    PutTag(header, 0, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes, hence 36 plus
    // the data.
    PutU32(header, 4, 36u + dataSize);
    PutTag(header, 8, "WAVE");
    PutTag(header, 12, "fmt ");
    // The format chunk is 16 bytes long; the 1 after it marks integer PCM.
    PutU32(header, 16, 16);
    PutU16(header, 20, 1);
    PutU16(header, 22, static_cast<std::uint16_t>(channels));
    PutU32(header, 24, static_cast<std::uint32_t>(hz));
    // Bytes per second: 24000 Hz with one channel gives 48000. The next field is the bytes of one
    // frame, here 2.
    PutU32(header, 28, static_cast<std::uint32_t>(hz) * channelCount * 2u);
    PutU16(header, 32, static_cast<std::uint16_t>(channels * 2));
    PutU16(header, 34, 16);
    PutTag(header, 36, "data");
    PutU32(header, 40, dataSize);
    // Seeking to the start lets a header be written over an earlier one without touching the
    // samples behind it.
    stream.seekp(0, std::ios::beg);
    stream.write(header.data(), HeaderSize);
}

void SavWav::WriteHeader(std::ostream& stream, const engine::AudioClip& clip) {
    WriteHeader(stream, clip.Frequency(), clip.Channels(), clip.Samples());
}

void SavWav::WriteWavPartToStream(std::ostream& stream, std::span<const float> samples) {
    std::vector<char> bytes(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto value = static_cast<std::uint16_t>(ConvertSample(samples[i]));
        bytes[2 * i] = static_cast<char>(value & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(value >> 8);
    }
    // Appending at the end, wherever the write position was left, lets several parts follow one
    // another.
    stream.seekp(0, std::ios::end);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void SavWav::ConvertAndWrite(std::ostream& stream, const ClipData& clipData) {
    WriteWavPartToStream(stream, clipData.samplesData);
}

std::stringstream SavWav::SaveToStream(const engine::AudioClip& clip) {
    ClipData data{clip.Samples(), clip.Channels(), clip.Data()};
    std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
    WriteHeader(stream, clip);
    ConvertAndWrite(stream, data);
    stream.seekg(0, std::ios::beg);
    return stream;
}

std::vector<std::uint8_t> SavWav::ConvertToWav(std::span<const float> samples, int frequency, int channels) {
    std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
    WriteHeader(stream, frequency, channels, static_cast<int>(samples.size()));
    WriteWavPartToStream(stream, samples);
    const std::string text = stream.str();
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string SavWav::ConvertToBase64Wave(std::span<const float> samples, int frequency, int channels) {
    const std::vector<std::uint8_t> bytes = ConvertToWav(samples, frequency, channels);
    return engine::Base64Encode(std::span<const std::uint8_t>(bytes));
}

} // namespace game
