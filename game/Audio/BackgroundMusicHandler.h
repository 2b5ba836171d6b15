#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Audio/AudioVolumeSettings.h"

#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace game {

// Plays the music tracks one after another on its audio source, each in a cycle: fade in, play on for a
// random time, fade out, next track. A cycle starts on every frame in which none runs and the music toggle
// is on; with the toggle off no track starts. A cycle that fails is logged and ends like any other, so the
// next frame starts the next one. The toggle and the source level are its own; the music mixer group's
// level belongs to the settings.
class BackgroundMusicHandler : public engine::scene::Component {
public:
    static constexpr float DefaultFadeDuration = 1.5f;
    static constexpr float DefaultVolume = 0.15f;
    static constexpr float DefaultTrackChangeDelay = 10.0f;
    static constexpr int DefaultLoopsBeforeNextTrack = 3;

    // Editor values.
    void SetAudioSource(engine::audio::AudioSource* source) { _audioSource = source; }
    void SetMusicTracks(std::vector<std::shared_ptr<engine::AudioClip>> tracks) {
        _musicTracks = std::move(tracks);
    }
    // Seconds of game time.
    void SetFadeDuration(float seconds) { _fadeDuration = seconds; }
    // The source's linear volume while a track plays.
    void SetVolume(float volume) { _volume = volume; }
    void SetTrackChangeDelay(float seconds) { _trackChangeDelay = seconds; }
    void SetLoopsBeforeNextTrack(int loops) { _loopsBeforeNextTrack = loops; }

    float GetVolume() const { return _volume; }
    std::size_t GetCurrentTrackIndex() const { return _currentTrackIndex; }
    bool IsPlayingTrack() const { return _isPlayingTrack; }

    void Inject(engine::di::Injector& injector) override;
    // Applies the saved music toggle to the source.
    void OnInjected() override;
    void Update() override;

private:
    engine::Task<void> PlayTrackCycle(engine::CancellationToken token);
    engine::Task<void> PlayCurrentTrack(engine::CancellationToken token);
    engine::Task<void> Fade(engine::scene::Handle<engine::audio::AudioSource> source, bool fadeIn,
                            engine::CancellationToken token);

    engine::scene::Handle<engine::audio::AudioSource> _audioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> _musicTracks;
    float _fadeDuration = DefaultFadeDuration;
    float _volume = DefaultVolume;
    float _trackChangeDelay = DefaultTrackChangeDelay;
    int _loopsBeforeNextTrack = DefaultLoopsBeforeNextTrack;
    std::optional<AudioVolumeSettings> _volumeSettings;

    std::size_t _currentTrackIndex = 0;
    bool _isPlayingTrack = false;
    std::mt19937 _random{std::random_device{}()};
};

} // namespace game
