/*
 * Plays one-shot effects by lending out pooled audio sources. OnInjected claims the per-thread
 * instance first, then builds the lookup by sound type, fills the pool and starts the delayed
 * settings step. PlaySound takes a source from the front of the pool, and ReturnToPool puts it
 * back at the end once its time is up, so the pool holds idle sources only. Volume changes go
 * through SetSfxDecibels to the mixer and leave the sources alone.
 */
#include "game/Audio/SoundEffectsHandler.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPreferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"

#include <stdexcept>

namespace game {

namespace {

constexpr std::string_view SfxGroupName = "SFX";

// Each thread has its own pointer, so a handler injected on one thread is not visible through
// Instance() on another.
thread_local SoundEffectsHandler* CurrentInstance = nullptr;

} // namespace

SoundEffectsHandler* SoundEffectsHandler::Instance() {
    return CurrentInstance;
}

void SoundEffectsHandler::Inject(engine::di::Injector& injector) {
    _volumeSettings.emplace(*injector.Resolve<engine::IPreferences>());
}

void SoundEffectsHandler::OnInjected() {
    // A later handler leaves before it builds anything, so it never owns a pool or touches the
    // mixer.
    if (CurrentInstance && CurrentInstance != this) {
        GetScene().Destroy(GetGameObject());
        return;
    }
    CurrentInstance = this;
    if (!GetGameObject().GetParent()) {
        GetScene().MarkPersistent(GetGameObject());
    }
    BuildSoundDictionary();
    FillPool();
    // Has to be in place before the coroutine starts, so that its wait is tied to the handler's
    // scope; PlaySound does the same.
    engine::TaskScope::Entry inHandlerScope(_tasks);
    ApplySavedSettings(GetDestroyCancellationToken()).Forget();
}

void SoundEffectsHandler::OnDestroy() {
    // A surplus handler is destroyed too, and without this test it would clear the pointer to the
    // running one.
    if (CurrentInstance == this) {
        CurrentInstance = nullptr;
    }
}

void SoundEffectsHandler::BuildSoundDictionary() {
    _soundDictionary.clear();
    if (!_soundGroup) {
        return;
    }
    for (const SoundEntry& entry : _soundGroup->sounds) {
        // try_emplace leaves an existing key alone, so the first entry of a type wins and a repeat
        // only logs.
        if (!_soundDictionary.try_emplace(entry.SoundType, entry).second) {
            engine::Log::Warning("Duplicate SoundType {0} detected.", entry.SoundType);
        }
    }
}

void SoundEffectsHandler::FillPool() {
    std::shared_ptr<engine::audio::AudioMixerGroup> group;
    if (_audioMixer) {
        const auto groups = _audioMixer->FindMatchingGroups(SfxGroupName);
        if (!groups.empty()) {
            group = groups.front();
        }
    }
    // A missing mixer ends here as well, before any source has been instantiated.
    if (!group) {
        throw std::runtime_error(engine::Format(
            "The sound effects handler's audio mixer has no group matching `{0}`", SfxGroupName));
    }
    for (int i = 0; i < _poolSize; ++i) {
        engine::scene::GameObject& copy = GetScene().Instantiate(_audioSourcePrefab, &GetGameObject(), false);
        auto* source = copy.GetComponent<engine::audio::AudioSource>();
        if (!source) {
            throw std::runtime_error(
                engine::Format("The audio source template `{0}` has no audio source", _audioSourcePrefab));
        }
        source->SetOutputAudioMixerGroup(group);
        _audioPool.emplace_back(*source);
    }
}

engine::Task<void> SoundEffectsHandler::ApplySavedSettings(engine::CancellationToken token) {
    try {
        co_await engine::Delay(SettingsDelaySeconds, token);
    } catch (const engine::OperationCanceledException&) {
        co_return; // the handler is being destroyed
    }
    if (!_volumeSettings) {
        co_return;
    }
    const bool isSfxOn = _volumeSettings->IsSfxOn();
    // Read even when effects are off, because the log line below reports the saved level in both
    // cases.
    const float volume = _volumeSettings->GetSfxVolumeLevel();
    if (isSfxOn) {
        SetSFXVolume(volume);
    } else {
        MuteSFX();
    }
    engine::Log::Info("SFX Settings Applied: IsSFXOn={0}, Volume={1}", isSfxOn, volume);
}

void SoundEffectsHandler::PlaySound(SoundType soundType, glm::vec3 position) {
    const auto found = _soundDictionary.find(soundType);
    if (found == _soundDictionary.end()) {
        engine::Log::Warning("SoundType {0} not found!", soundType);
        return;
    }
    // A source can be destroyed while it sits in the pool; its empty handle is dropped here for
    // good, since using it below would fail.
    while (!_audioPool.empty() && !_audioPool.front()) {
        _audioPool.pop_front();
    }
    if (_audioPool.empty()) {
        engine::Log::Warning("Audio Pool exhausted!");
        return;
    }
    const SoundEntry& entry = found->second;
    engine::scene::Handle<engine::audio::AudioSource> source = _audioPool.front();
    _audioPool.pop_front();

    source->GetTransform().SetPosition(position);
    source->SetClip(entry.AudioClip);
    source->SetVolume(entry.Volume);
    source->SetPitch(entry.Pitch);
    source->SetLoop(entry.Loop);
    source->SetSpatialBlend(entry.Is3D ? 1.0f : 0.0f);
    source->GetGameObject().SetActive(true);
    source->Play();

    // A 2 s clip at pitch 2 is over after 1 s; an entry without a clip gives its source back after
    // a wait of 0 s.
    const double seconds = entry.AudioClip ? entry.AudioClip->Length() / entry.Pitch : 0.0;
    engine::TaskScope::Entry inHandlerScope(_tasks);
    ReturnToPool(source, seconds, GetDestroyCancellationToken()).Forget();
}

engine::Task<void> SoundEffectsHandler::ReturnToPool(engine::scene::Handle<engine::audio::AudioSource> source,
                                                     double seconds, engine::CancellationToken token) {
    try {
        // Counts real time, unlike the settings delay, which runs on game time.
        co_await engine::Delay(seconds, engine::DelayClock::Realtime, token);
    } catch (const engine::OperationCanceledException&) {
        co_return; // the handler is being destroyed
    }
    // The source may have been destroyed during the wait, in which case it does not go back and
    // the pool stays one smaller.
    if (engine::audio::AudioSource* played = source.Get()) {
        played->Stop();
        played->GetGameObject().SetActive(false);
        _audioPool.push_back(source);
    }
}

void SoundEffectsHandler::SetSFXVolume(float linearVolume) {
    // A level of 0.5 gives about -6 dB; 0 is raised to 0.0001 first and gives -80 dB, the same as
    // muted.
    const float decibels = LinearToDecibels(linearVolume);
    SetSfxDecibels(decibels);
    engine::Log::Info("SFX Volume Set to {0} dB", decibels);
}

void SoundEffectsHandler::MuteSFX() {
    SetSfxDecibels(AudioVolumeSettings::MutedDecibels);
    engine::Log::Info("SFX Muted");
}

void SoundEffectsHandler::UnmuteSFX() {
    // Takes the saved level without consulting the toggle; before injection there are no settings,
    // and full level (0 dB) is used.
    SetSFXVolume(_volumeSettings ? _volumeSettings->GetSfxVolumeLevel()
                                 : AudioVolumeSettings::DefaultVolumeLevel);
}

void SoundEffectsHandler::SetSfxDecibels(float decibels) {
    if (_audioMixer) {
        _audioMixer->SetFloat(AudioVolumeSettings::SfxVolumeParameter, decibels);
    }
}

} // namespace game
