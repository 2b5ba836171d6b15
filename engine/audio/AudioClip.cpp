/*
 * Stores a clip's samples in one flat vector and copies ranges in and out of it. Offsets count
 * sample frames while span sizes count single floats, so the offset is scaled by the channel
 * count, and FitsIn checks the range before anything is copied. Create rejects values that are not
 * positive, which the divisions in Samples and Length rely on.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

bool FitsIn(std::size_t clipSize, int channels, int offsetSamples, std::size_t count) {
    if (offsetSamples < 0) {
        return false;
    }
    // With 2 channels and 100 frames the clip holds 200 floats; offset 90 starts at 180, so up to
    // 20 floats fit.
    const std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels);
    // Testing `start` first keeps the subtraction from wrapping, and comparing with the remainder
    // avoids an overflow in `start + count`. An empty span right at the end still fits.
    return start <= clipSize && count <= clipSize - start;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    if (lengthSamples <= 0) {
        throw std::invalid_argument("An audio clip needs at least one sample");
    }
    if (channels <= 0) {
        throw std::invalid_argument("An audio clip needs at least one channel");
    }
    if (frequency <= 0) {
        throw std::invalid_argument("An audio clip needs a positive frequency");
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), lengthSamples, channels, frequency));
}

// Both factors are widened before multiplying, since the product of two ints could overflow.
AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : _name(std::move(name)), _channels(channels), _frequency(frequency),
      _data(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f) {}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (!FitsIn(_data.size(), _channels, offsetSamples, data.size())) {
        return false;
    }
    const auto start = _data.begin() + static_cast<std::ptrdiff_t>(offsetSamples) * _channels;
    std::copy_n(start, data.size(), data.begin());
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (!FitsIn(_data.size(), _channels, offsetSamples, data.size())) {
        return false;
    }
    std::copy(data.begin(), data.end(),
              _data.begin() + static_cast<std::ptrdiff_t>(offsetSamples) * _channels);
    return true;
}

} // namespace engine
