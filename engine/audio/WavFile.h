#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

namespace engine::audio {

// A WAV file that cannot be read, with the reason.
class WavFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The sound of a WAV file as float samples from -1 to 1, channels interleaved.
struct WavSound {
    int Channels = 0;
    int Frequency = 0;
    std::vector<float> Samples;

    // Samples per channel.
    std::size_t Frames() const {
        return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0;
    }
    // One channel: the channels of each frame averaged.
    std::vector<float> Mono() const;
};

// Reads a RIFF WAVE file: PCM of 8, 16, 24 or 32 bits (8-bit unsigned, the others signed little-endian)
// or 32-bit IEEE float, also in the extensible format. Chunks other than "fmt " and "data" are skipped; a
// data chunk cut short keeps its whole frames. Throws WavFormatError naming what is wrong.
WavSound DecodeWav(std::span<const std::uint8_t> bytes);
// As DecodeWav; also throws WavFormatError when the file cannot be read.
WavSound ReadWavFile(const std::filesystem::path& path);

// Linear interpolation of mono samples from one rate to another. Output sample i lies at input position
// i × from / to, so a signal resampled in pieces (by index ranges) gives the same samples as at once.
float ResampleAt(std::span<const float> samples, int fromFrequency, int toFrequency, std::size_t index);
// The number of output samples that cover the input.
std::size_t ResampledLength(std::size_t inputLength, int fromFrequency, int toFrequency);

} // namespace engine::audio
