#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScope.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Audio/AudioVolumeSettings.h"
#include "game/Audio/SoundEntry.h"
#include "game/Audio/SoundGroup.h"
#include "game/Audio/SoundType.h"

#include <glm/glm.hpp>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace game {

// Plays the game's sound effects as one-shots from a pool of audio sources routed to the mixer's "SFX"
// group; at most the pool's size sound at once. One per run: the first handler becomes Instance() and
// outlives scene reloads (its object is kept when it is a root); any later one destroys its own object.
//
// When injected it reads the sound group, fills the pool (copies of the source template under its object,
// inactive) and, 3 s of game time later, applies the saved effects settings to the mixer.
class SoundEffectsHandler : public engine::scene::Component {
public:
    static constexpr int DefaultPoolSize = 10;
    static constexpr double SettingsDelaySeconds = 3.0;

    // The running handler on this thread, or nullptr.
    static SoundEffectsHandler* Instance();

    // Editor values.
    // The template whose root carries the audio source that the pool copies.
    void SetAudioSourcePrefab(std::string templateName) { _audioSourcePrefab = std::move(templateName); }
    void SetPoolSize(int poolSize) { _poolSize = poolSize; }
    void SetSoundGroup(std::shared_ptr<const SoundGroup> soundGroup) { _soundGroup = std::move(soundGroup); }
    void SetAudioMixer(std::shared_ptr<engine::audio::AudioMixer> mixer) { _audioMixer = std::move(mixer); }
    const std::shared_ptr<engine::audio::AudioMixer>& GetAudioMixer() const { return _audioMixer; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

    // Plays the type's entry at `position`: "SoundType {0} not found!" for a type without one, "Audio Pool
    // exhausted!" when every source is busy (the sound is dropped). The source goes back to the pool after
    // the clip's length ÷ its pitch of wall-clock time (a looping entry is cut there).
    void PlaySound(SoundType soundType, glm::vec3 position);

    // Set the mixer's "SFXVolume": the linear volume in decibels, muted (-80 dB), or the saved level.
    void SetSFXVolume(float linearVolume);
    void MuteSFX();
    void UnmuteSFX();
    static float LinearToDecibels(float linearVolume) {
        return AudioVolumeSettings::LinearToDecibels(linearVolume);
    }

    // Idle sources in the pool.
    std::size_t GetAvailableSourceCount() const { return _audioPool.size(); }

private:
    void BuildSoundDictionary();
    void FillPool();
    void SetSfxDecibels(float decibels);
    engine::Task<void> ApplySavedSettings(engine::CancellationToken token);
    engine::Task<void> ReturnToPool(engine::scene::Handle<engine::audio::AudioSource> source, double seconds,
                                    engine::CancellationToken token);

    std::string _audioSourcePrefab;
    int _poolSize = DefaultPoolSize;
    std::shared_ptr<const SoundGroup> _soundGroup;
    std::shared_ptr<engine::audio::AudioMixer> _audioMixer;
    std::optional<AudioVolumeSettings> _volumeSettings;

    std::map<SoundType, SoundEntry> _soundDictionary;
    std::deque<engine::scene::Handle<engine::audio::AudioSource>> _audioPool;
    // The handler outlives the scene that made it (it is kept across reloads), so its waits belong to a
    // scope of its own, ended when it is destroyed, instead of the scene's.
    engine::TaskScope _tasks;
};

} // namespace game
