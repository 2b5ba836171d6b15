#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::audio {

// Plays clips at its object's position. Nothing is heard: the source keeps the playback state a sound
// device would follow.
//
// Playback advances in its Update by the frame's unscaled delta times the pitch (so it stops while the
// application is paused); the frame in which a sound starts does not count, so a clip of length L
// started in one frame ends in the first later frame by which L / pitch seconds have passed. A clip that
// is not looping then stops; a looping one wraps. One-shots play beside the main clip, once each,
// whatever the loop flag. Disabling the source stops everything; a disabled source does not play.
class AudioSource : public scene::Component {
public:
    std::shared_ptr<AudioClip> GetClip() const { return _clip; }
    // Stops the main clip if it plays (one-shots go on).
    void SetClip(std::shared_ptr<AudioClip> clip);

    // Linear, clamped to [0, 1].
    float GetVolume() const { return _volume; }
    void SetVolume(float volume);
    // Playback speed; negative values count as 0 (held).
    float GetPitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch > 0.0f ? pitch : 0.0f; }
    bool GetLoop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // 0 is flat (2D), 1 fully positional (3D); clamped to [0, 1].
    float GetSpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    std::shared_ptr<AudioMixerGroup> GetOutputAudioMixerGroup() const { return _output; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _output = std::move(group); }
    // The world position the sound comes from.
    glm::vec3 GetPosition() const;

    // Plays the clip from its start (again, if it plays). Without a clip nothing plays.
    void Play();
    // Plays `clip` once at volume × volumeScale, beside whatever plays. A null clip logs a warning.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    // The clip or a one-shot is playing.
    bool IsPlaying() const { return _playing || !_oneShots.empty(); }
    std::size_t GetOneShotCount() const { return _oneShots.size(); }

    // Seconds into the main clip.
    double GetTime() const { return _time; }
    // Clamped to the clip's length.
    void SetTime(double seconds);

    // The volume after the output group's mixer attenuation.
    float GetEffectiveVolume() const;

    void Update() override;
    void OnDisable() override;

private:
    struct OneShot {
        std::shared_ptr<AudioClip> Clip;
        float VolumeScale = 1.0f;
        double Time = 0;
        std::int64_t StartFrame = 0;
    };
    bool CanPlay() const;
    std::int64_t CurrentFrame() const;

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    float _spatialBlend = 0.0f;
    std::shared_ptr<AudioMixerGroup> _output;
    bool _playing = false;
    double _time = 0;
    std::int64_t _startFrame = 0;
    std::vector<OneShot> _oneShots;
};

} // namespace engine::audio
