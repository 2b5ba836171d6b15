/*
 * Tracks the playback of a main clip and a list of one-shots as times in seconds, without reading
 * samples. Play and PlayOneShot note the frame they start in; Update advances the times in later
 * frames and drops what has reached its end. `_playing` is set only with a clip in place, and
 * SetClip clears it on a change, so Update can use `_clip` whenever `_playing` holds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves its playback and time alone.
    if (clip != _clip) {
        _playing = false;
        _time = 0;
    }
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

glm::vec3 AudioSource::GetPosition() const {
    return GetTransform().GetPosition();
}

bool AudioSource::CanPlay() const {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Cannot play the disabled audio source on `{0}`", GetGameObject().GetName());
        return false;
    }
    return true;
}

std::int64_t AudioSource::CurrentFrame() const {
    return GetScene().GetLoop().FrameCount();
}

void AudioSource::Play() {
    // CanPlay comes first, so a disabled source logs its warning even when it has no clip.
    if (!CanPlay() || !_clip) {
        return;
    }
    _playing = true;
    _time = 0;
    _startFrame = CurrentFrame();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot on `{0}` was given no audio clip", GetGameObject().GetName());
        return;
    }
    if (!CanPlay()) {
        return;
    }
    // A negative scale becomes 0: the shot is silent but still counts as playing until its end.
    _oneShots.push_back({std::move(clip), std::max(volumeScale, 0.0f), 0.0, CurrentFrame()});
}

void AudioSource::Stop() {
    _playing = false;
    _time = 0;
    _oneShots.clear();
}

void AudioSource::SetTime(double seconds) {
    // Without a clip the length is 0, so the time becomes 0 too.
    const double length = _clip ? _clip->Length() : 0.0;
    _time = std::clamp(seconds, 0.0, length);
}

float AudioSource::GetEffectiveVolume() const {
    // Volume 0.5 through a group at -20 dB gives 0.05. The scale of a one-shot is not part of
    // this.
    return _output ? _volume * _output->GetVolumeGain() : _volume;
}

void AudioSource::Update() {
    if (!IsPlaying()) {
        return;
    }
    const std::int64_t frame = CurrentFrame();
    // At pitch 0 the step is 0: sounds hold their place and IsPlaying stays true.
    const double step = static_cast<double>(GetScene().GetLoop().Time().UnscaledDeltaTime()) * _pitch;
    if (_playing && _startFrame != frame) {
        const double length = _clip->Length();
        _time += step;
        if (_time >= length) {
            if (_loop && length > 0) {
                // Keeps the overshoot, so the loop does not drift: a 2 s clip that reaches 2.3 s
                // goes on at 0.3 s. A step longer than the whole clip also lands inside it.
                _time = std::fmod(_time, length);
            } else {
                _playing = false;
                _time = 0;
            }
        }
    }
    std::erase_if(_oneShots, [&](OneShot& shot) {
        if (shot.StartFrame == frame) {
            return false;
        }
        shot.Time += step;
        return shot.Time >= shot.Clip->Length();
    });
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine::audio
