/*
 * Keeps a tree of groups and a table of named parameters, and works out a group's gain from them
 * on demand. Groups store no level of their own, so a value set with SetFloat counts from the next
 * query on. The mixer owns its groups, and the group pointers it hands out share ownership of the
 * mixer, so holding one group keeps the whole tree alive.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine::audio {

// The path is built once from the parent's path. `_path` reads `_name`, so `_name` must stay
// declared before it.
AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, const AudioMixerGroup* parent)
    : _mixer(&mixer), _name(std::move(name)), _path(parent ? parent->_path + "/" + _name : _name),
      _parent(parent) {}

float AudioMixerGroup::GetVolumeDecibels() const {
    float decibels = 0.0f;
    for (const AudioMixerGroup* group = this; group; group = group->_parent) {
        for (const auto& [name, parameter] : _mixer->_parameters) {
            // Several parameters may drive one group, and they add up like those of its ancestors:
            // SFX at -6 under Master at -10 gives -16 dB.
            if (parameter.VolumeOf == group) {
                decibels += parameter.Value;
            }
        }
    }
    return decibels;
}

float AudioMixerGroup::GetVolumeGain() const {
    const float decibels = GetVolumeDecibels();
    // -20 dB gives 0.1. A sum can pass the limit of a single parameter: -50 and -40 make -90,
    // which is silence.
    return decibels <= AudioMixer::MinDecibels ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
    // Master stays at index 0, where GetMasterGroup and AddGroup look for it. Groups are held by
    // pointer, so their addresses survive growth of the vector and the raw parent pointers stay
    // valid.
    _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master", nullptr)));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::GetMasterGroup() {
    // Points to the group but counts references on the mixer. shared_from_this needs a mixer
    // already held by a shared_ptr, which Create provides.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), _groups.front().get());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, const AudioMixerGroup* parent) {
    if (parent && &parent->GetAudioMixer() != this) {
        throw std::invalid_argument("The parent group belongs to another mixer");
    }
    _groups.push_back(std::unique_ptr<AudioMixerGroup>(
        new AudioMixerGroup(*this, std::move(name), parent ? parent : _groups.front().get())));
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), _groups.back().get());
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) {
    std::vector<std::shared_ptr<AudioMixerGroup>> result;
    for (const auto& group : _groups) {
        // Matches anywhere in the path, so "SFX" also finds the groups below "Master/SFX".
        if (group->GetPath().find(subPath) != std::string::npos) {
            result.emplace_back(shared_from_this(), group.get());
        }
    }
    return result;
}

void AudioMixer::ExposeParameter(std::string name, float value, const AudioMixerGroup* volumeOf) {
    if (volumeOf && &volumeOf->GetAudioMixer() != this) {
        throw std::invalid_argument("The group belongs to another mixer");
    }
    _parameters[std::move(name)] =
        Parameter{volumeOf ? std::clamp(value, MinDecibels, MaxDecibels) : value, volumeOf};
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const auto it = _parameters.find(name);
    if (it == _parameters.end()) {
        return false;
    }
    // Only a parameter bound to a group is clamped: 30 is stored as 20 there, and as 30 elsewhere.
    it->second.Value = it->second.VolumeOf ? std::clamp(value, MinDecibels, MaxDecibels) : value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const auto it = _parameters.find(name);
    if (it == _parameters.end()) {
        return false;
    }
    value = it->second.Value;
    return true;
}

} // namespace engine::audio
