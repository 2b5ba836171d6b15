/*
 * Runs music as a polled cycle: Update starts a coroutine on a frame where _isPlayingTrack is
 * clear, and the coroutine clears that flag when it ends. PlayTrackCycle checks the toggle and
 * contains errors, while PlayCurrentTrack drives the source through both fades and moves the
 * shared track index on. Inject has to run before OnInjected, which reads the settings object made
 * there.
 */
#include "game/Audio/BackgroundMusicHandler.h"

#include "engine/async/Delay.h"
#include "engine/async/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPreferences.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace game {

void BackgroundMusicHandler::Inject(engine::di::Injector& injector) {
    _volumeSettings.emplace(*injector.Resolve<engine::IPreferences>());
}

void BackgroundMusicHandler::OnInjected() {
    const bool isMusicOn = _volumeSettings->IsMusicOn();
    if (engine::audio::AudioSource* source = _audioSource.Get()) {
        source->SetVolume(0.0f);
        if (!isMusicOn && source->IsPlaying()) {
            source->Stop();
        }
    }
    engine::Log::Info("Music Settings Applied: IsMusicOn={0}, Volume={1}", isMusicOn, _volume);
}

void BackgroundMusicHandler::Update() {
    if (!_isPlayingTrack) {
        PlayTrackCycle(GetDestroyCancellationToken()).Forget();
    }
}

engine::Task<void> BackgroundMusicHandler::PlayTrackCycle(engine::CancellationToken token) {
    // Tested before the flag is set, so with music off Update simply asks again next frame; a
    // cycle under way does not look at the toggle again.
    if (_volumeSettings && !_volumeSettings->IsMusicOn()) {
        co_return;
    }
    _isPlayingTrack = true;
    try {
        co_await PlayCurrentTrack(token);
    } catch (const engine::OperationCanceledException&) {
        // The handler is being destroyed.
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
    // Reached after success, cancellation and failure alike; left set, the flag would keep Update
    // from starting another cycle.
    _isPlayingTrack = false;
}

engine::Task<void> BackgroundMusicHandler::PlayCurrentTrack(engine::CancellationToken token) {
    if (_currentTrackIndex >= _musicTracks.size()) {
        throw std::out_of_range(engine::Format("There is no music track {0} (the handler has {1})",
                                               _currentTrackIndex, _musicTracks.size()));
    }
    const std::shared_ptr<engine::AudioClip> clip = _musicTracks[_currentTrackIndex];
    if (!clip) {
        throw std::runtime_error(engine::Format("Music track {0} has no clip", _currentTrackIndex));
    }
    if (!_audioSource) {
        throw std::runtime_error("The background music handler has no audio source");
    }
    const engine::scene::Handle<engine::audio::AudioSource> source = _audioSource;

    source->SetClip(clip);
    source->SetVolume(0.0f);
    source->Play();
    co_await Fade(source, true, token);

    // A 60 s clip with 3 loops and a 10 s delay waits 190 s plus a random 0 to 60 s between the
    // fades.
    std::uniform_real_distribution<double> extra(0.0, clip->Length());
    const double playOn =
        extra(_random) + clip->Length() * _loopsBeforeNextTrack + static_cast<double>(_trackChangeDelay);
    co_await engine::Delay(playOn, token);

    co_await Fade(source, false, token);
    source->Stop();
    // The track list can be replaced during the waits, so its size is read anew, and the empty
    // case avoids a modulo by zero.
    _currentTrackIndex = _musicTracks.empty() ? 0 : (_currentTrackIndex + 1) % _musicTracks.size();
}

engine::Task<void> BackgroundMusicHandler::Fade(engine::scene::Handle<engine::audio::AudioSource> source,
                                                bool fadeIn, engine::CancellationToken token) {
    const engine::TimeSource& time = GetScene().GetLoop().Time();
    float elapsed = 0.0f;
    while (elapsed < _fadeDuration) {
        elapsed += time.DeltaTime();
        // Halfway through a 1.5 s fade-in to 0.15, progress is 0.5 and the volume 0.075; the clamp
        // absorbs a last frame that overshoots.
        const float progress = std::clamp(elapsed / _fadeDuration, 0.0f, 1.0f);
        source->SetVolume((fadeIn ? progress : 1.0f - progress) * _volume);
        co_await engine::NextFrame(token);
    }
    // Sets the exact end level, also when a fade duration of 0 skips the loop.
    source->SetVolume(fadeIn ? _volume : 0.0f);
}

} // namespace game
