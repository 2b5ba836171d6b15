#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

class AudioMixer;

// A bus of a mixer. Groups form a tree under the mixer's "Master" group; a group's path is the names
// from Master down, joined by '/': "Master/SFX".
class AudioMixerGroup {
public:
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& GetName() const { return _name; }
    const std::string& GetPath() const { return _path; }
    AudioMixer& GetAudioMixer() const { return *_mixer; }
    const AudioMixerGroup* GetParent() const { return _parent; }

    // The attenuation this group applies, in decibels: the sum of the volume parameters of this group
    // and its ancestors.
    float GetVolumeDecibels() const;
    // The same as a linear gain: 10^(dB / 20), and 0 at -80 dB or below.
    float GetVolumeGain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, std::string name, const AudioMixerGroup* parent);

    AudioMixer* _mixer;
    std::string _name;
    std::string _path;
    const AudioMixerGroup* _parent;
};

// A mixer with groups and exposed parameters. Nothing is heard: the mixer keeps the levels a sound
// device would apply, and AudioSource::GetEffectiveVolume reads them. Exposed parameters are floats;
// one may drive a group's volume, in decibels (clamped to [-80, 20]; -80 is silence).
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float MinDecibels = -80.0f;
    static constexpr float MaxDecibels = 20.0f;

    static std::shared_ptr<AudioMixer> Create(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& GetName() const { return _name; }
    std::shared_ptr<AudioMixerGroup> GetMasterGroup();
    // A new group under `parent` (nullptr: under Master). The parent must belong to this mixer.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, const AudioMixerGroup* parent = nullptr);
    // Groups whose path contains `subPath` ("SFX" and "Master/SFX" both find "Master/SFX"), in the order
    // they were added; every group for an empty text.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath);

    // Exposes a parameter with its starting value; with `volumeOf` the parameter is that group's
    // volume in decibels. Exposing a name again replaces it.
    void ExposeParameter(std::string name, float value = 0.0f, const AudioMixerGroup* volumeOf = nullptr);
    // False (nothing set) when no parameter of that name is exposed.
    bool SetFloat(std::string_view name, float value);
    // False (value untouched) when no parameter of that name is exposed.
    bool GetFloat(std::string_view name, float& value) const;

private:
    friend class AudioMixerGroup;
    struct Parameter {
        float Value = 0.0f;
        const AudioMixerGroup* VolumeOf = nullptr;
    };
    explicit AudioMixer(std::string name);

    std::string _name;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, Parameter, std::less<>> _parameters;
};

} // namespace engine::audio
