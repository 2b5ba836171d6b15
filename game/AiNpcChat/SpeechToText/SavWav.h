#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace game {

// WAV files of 16-bit PCM from float samples: a 44-byte header, then the samples in input order (channels
// taken as interleaved), each clamped to [-1, 1] and multiplied by 32767 in single precision, truncated
// toward zero (NaN counts as 0).
class SavWav {
public:
    static constexpr int HeaderSize = 44;

    // A clip's samples as WriteHeader and ConvertAndWrite take them: frames, channels and the samples.
    struct ClipData {
        int samples = 0;
        int channels = 0;
        std::vector<float> samplesData;
    };

    SavWav() = delete;

    // The header (for samples.size() samples) followed by the samples.
    static std::vector<std::uint8_t> ConvertToWav(std::span<const float> samples, int frequency,
                                                  int channels);
    // The standard base64 text of ConvertToWav's bytes.
    static std::string ConvertToBase64Wave(std::span<const float> samples, int frequency, int channels);

    // Writes the header at the stream's start: data size channels × samples × 2, RIFF size 36 more.
    static void WriteHeader(std::ostream& stream, int hz, int channels, int samples);
    static void WriteHeader(std::ostream& stream, const engine::AudioClip& clip);
    // Appends the converted samples at the stream's end.
    static void WriteWavPartToStream(std::ostream& stream, std::span<const float> samples);
    static void ConvertAndWrite(std::ostream& stream, const ClipData& clipData);
    // A whole clip as a WAV in memory, read position at its start.
    static std::stringstream SaveToStream(const engine::AudioClip& clip);

    static std::int16_t ConvertSample(float sample);
};

} // namespace game
