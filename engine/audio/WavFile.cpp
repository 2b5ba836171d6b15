/*
 * Decodes WAV bytes into float samples and converts mono samples between rates. DecodeWav walks
 * the chunks in file order, holding the format values in locals until the data chunk arrives, then
 * converts that chunk and returns without looking further. ReadWavFile loads a file for it and
 * adds the path to its errors. ResampledLength and ResampleAt belong together: one gives the
 * number of output samples, the other computes a single one from its index. No state is kept
 * between calls.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace engine::audio {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
// Not a sample encoding itself: DecodeWav replaces it with the code from the sub-format before
// decoding samples.
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// Builds the value from little-endian bytes, whatever the host's byte order or alignment. There is
// no bounds check, so the caller must know that four bytes exist at this position.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Compares exactly four bytes, unchecked: the tag needs four characters and the position four
// readable bytes.
bool HasTag(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    return std::memcmp(bytes.data() + at, tag.data(), 4) == 0;
}

// Expects a format and size that DecodeWav has accepted, which is why the default case can assume
// 32-bit PCM. Integers are divided by half their range: 16-bit -32768 becomes -1, while 32767
// stays just below 1.
float DecodeSample(const std::uint8_t* sample, std::uint16_t format, int bits) {
    if (format == FormatFloat) {
        std::uint32_t raw =
            static_cast<std::uint32_t>(sample[0]) | static_cast<std::uint32_t>(sample[1]) << 8 |
            static_cast<std::uint32_t>(sample[2]) << 16 | static_cast<std::uint32_t>(sample[3]) << 24;
        float value = 0;
        std::memcpy(&value, &raw, sizeof value);
        return value == value ? value : 0.0f; // NaN is silence
    }
    switch (bits) {
    case 8:
        // Unsigned, with silence at 128: 0 gives -1 and 255 gives 127/128.
        return (static_cast<int>(sample[0]) - 128) / 128.0f;
    case 16:
        return static_cast<std::int16_t>(sample[0] | sample[1] << 8) / 32768.0f;
    case 24: {
        std::int32_t value = sample[0] | sample[1] << 8 | sample[2] << 16;
        // Extends the sign of bit 23 to the whole int: 0xFFFFFF is 16777215, less 16777216 gives
        // -1.
        if (value & 0x800000) {
            value -= 0x1000000;
        }
        return static_cast<float>(value / 8388608.0);
    }
    default: {
        const std::uint32_t raw =
            static_cast<std::uint32_t>(sample[0]) | static_cast<std::uint32_t>(sample[1]) << 8 |
            static_cast<std::uint32_t>(sample[2]) << 16 | static_cast<std::uint32_t>(sample[3]) << 24;
        // A double holds any 32-bit integer exactly, so rounding happens once, in the cast to
        // float.
        return static_cast<float>(static_cast<std::int32_t>(raw) / 2147483648.0);
    }
    }
}

} // namespace

std::vector<float> WavSound::Mono() const {
    if (Channels <= 1) {
        return Samples;
    }
    // Frames() rounds down, so an incomplete last frame is left out. Stereo samples 0.5, -0.5, 1,
    // 0 become 0, 0.5.
    std::vector<float> mono(Frames());
    for (std::size_t frame = 0; frame < mono.size(); ++frame) {
        float sum = 0;
        for (int channel = 0; channel < Channels; ++channel) {
            sum += Samples[frame * static_cast<std::size_t>(Channels) + static_cast<std::size_t>(channel)];
        }
        mono[frame] = sum / static_cast<float>(Channels);
    }
    return mono;
}

WavSound DecodeWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) {
        throw WavFormatError("not a RIFF WAVE file");
    }
    std::uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    // Eight bytes are the tag and the size; requiring them here also keeps `available` from
    // wrapping below zero.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (HasTag(bytes, at, "fmt ")) {
            // Guarantees that the fixed fields read below, up to offset 15, lie inside the input.
            if (size < 16 || size > available) {
                throw WavFormatError("the format chunk is too short");
            }
            format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            // The cap of 2^30 keeps the cast to int positive; a rate of 0 passes here and is
            // rejected at the data chunk.
            frequency = static_cast<int>(std::min<std::uint32_t>(ReadU32(bytes, body + 4), 1u << 30));
            bits = ReadU16(bytes, body + 14);
            if (format == FormatExtensible) {
                if (size < 40) {
                    throw WavFormatError("the extensible format chunk is too short");
                }
                format = ReadU16(bytes, body + 24); // the sub-format GUID starts with the format code
            }
            haveFormat = true;
        } else if (HasTag(bytes, at, "data")) {
            if (!haveFormat) {
                throw WavFormatError("the data chunk comes before the format chunk");
            }
            if (format != FormatPcm && format != FormatFloat) {
                throw WavFormatError("only PCM and 32-bit float samples are supported (format " +
                                     std::to_string(format) + ")");
            }
            if ((format == FormatPcm && bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
                (format == FormatFloat && bits != 32)) {
                throw WavFormatError("unsupported sample size of " + std::to_string(bits) + " bits");
            }
            if (channels <= 0 || frequency <= 0) {
                throw WavFormatError("the format names no channels or no sample rate");
            }
            const std::size_t sampleBytes = static_cast<std::size_t>(bits / 8);
            const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(channels);
            // The declared size may exceed what is there, so the smaller one counts. With 16-bit
            // stereo a frame takes 4 bytes, and 10 available bytes yield 2 frames, or 4 samples.
            const std::size_t length = std::min<std::size_t>(size, available);
            WavSound sound;
            sound.Channels = channels;
            sound.Frequency = frequency;
            const std::size_t frames = length / frameBytes;
            sound.Samples.reserve(frames * static_cast<std::size_t>(channels));
            for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i) {
                sound.Samples.push_back(DecodeSample(bytes.data() + body + i * sampleBytes, format, bits));
            }
            return sound;
        }
        // A skipped chunk that runs past the end leaves nothing to find after it, so the walk ends
        // in the error below.
        if (size > available) {
            break;
        }
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    throw WavFormatError(haveFormat ? "the file has no data chunk" : "the file has no format chunk");
}

WavSound ReadWavFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw WavFormatError("cannot read `" + path.string() + "`");
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    try {
        return DecodeWav(bytes);
    } catch (const WavFormatError& error) {
        throw WavFormatError("`" + path.string() + "`: " + error.what());
    }
}

// The target rate must be positive when the rates differ, as it is the divisor. From 24000 to
// 48000, index 3 scales to 72000: whole part 1, remainder 24000, so the result lies halfway
// between samples 1 and 2.
float ResampleAt(std::span<const float> samples, int fromFrequency, int toFrequency, std::size_t index) {
    if (samples.empty()) {
        return 0.0f;
    }
    if (fromFrequency == toFrequency) {
        return index < samples.size() ? samples[index] : samples.back();
    }
    const std::uint64_t scaled =
        static_cast<std::uint64_t>(index) * static_cast<std::uint64_t>(fromFrequency);
    const std::size_t first = static_cast<std::size_t>(scaled / static_cast<std::uint64_t>(toFrequency));
    // There is no right neighbour to interpolate with from here on, so the last sample is held.
    if (first + 1 >= samples.size()) {
        return samples.back();
    }
    const double fraction = static_cast<double>(scaled % static_cast<std::uint64_t>(toFrequency)) /
                            static_cast<double>(toFrequency);
    return static_cast<float>(samples[first] + (samples[first + 1] - samples[first]) * fraction);
}

std::size_t ResampledLength(std::size_t inputLength, int fromFrequency, int toFrequency) {
    if (inputLength == 0 || fromFrequency <= 0 || toFrequency <= 0) {
        return 0;
    }
    const std::uint64_t numerator =
        static_cast<std::uint64_t>(inputLength) * static_cast<std::uint64_t>(toFrequency);
    // Rounds up so that the input's tail is covered: 5 samples from 48000 to 32000 give 3.33,
    // hence 4.
    return static_cast<std::size_t>((numerator + static_cast<std::uint64_t>(fromFrequency) - 1) /
                                    static_cast<std::uint64_t>(fromFrequency));
}

} // namespace engine::audio
