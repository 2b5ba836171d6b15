#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A clip of float samples, channels interleaved, played at `Frequency` samples per second.
class AudioClip {
public:
    // A silent clip of `lengthSamples` samples per channel. Throws std::invalid_argument unless the
    // length, the channel count and the frequency are all positive.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    // Samples per channel.
    int Samples() const { return static_cast<int>(_data.size()) / _channels; }
    // Seconds.
    double Length() const { return static_cast<double>(Samples()) / _frequency; }

    // Copies interleaved samples from the clip, starting at sample frame `offsetSamples`, into `data`;
    // false (and nothing copied) when that range lies outside the clip.
    bool GetData(std::span<float> data, int offsetSamples) const;
    // Copies `data` into the clip at sample frame `offsetSamples`; false (and nothing copied) when it
    // does not fit.
    bool SetData(std::span<const float> data, int offsetSamples);

    const std::vector<float>& Data() const { return _data; }

private:
    AudioClip(std::string name, int lengthSamples, int channels, int frequency);

    std::string _name;
    int _channels;
    int _frequency;
    std::vector<float> _data;
};

} // namespace engine
