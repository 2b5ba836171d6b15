#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine::video {

// Plays a video into the user interface. Nothing is decoded: the player keeps the current frame, which
// advances with the frame clock (unscaled time) at FrameRate frames per second.
//
// Play prepares the video first when it is not prepared: preparation takes PreparationFrames frames
// (default 1), counted from the frame after the call, and ends with PrepareCompleted. Playback then
// begins in the player's Update, which raises Started; that frame does not advance the video. Started
// is raised at every Play that begins playback, also after Pause. A known FrameCount ends the video:
// a looping one starts over at frame 0, any other stops on its last frame. Disabling the player is a
// Stop. Seeking works in any state; a seek before Play starts playback there.
class VideoPlayer : public scene::Component {
public:
    // The address of the video.
    const std::string& GetSource() const { return _source; }
    void SetSource(std::string address) { _source = std::move(address); }
    // Frames per second, more than 0 (default 30).
    double GetFrameRate() const { return _frameRate; }
    void SetFrameRate(double framesPerSecond);
    // Frames in the video; 0 (the default) for unknown: it plays on for ever.
    std::int64_t GetFrameCount() const { return _frameCount; }
    void SetFrameCount(std::int64_t frames) { _frameCount = frames > 0 ? frames : 0; }
    bool IsLooping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    int GetPreparationFrames() const { return _preparationFrames; }
    void SetPreparationFrames(int frames) { _preparationFrames = frames > 0 ? frames : 0; }

    void Prepare();
    bool IsPrepared() const { return _prepared; }
    void Play();
    void Pause();
    // Stops, drops the preparation and goes back to frame 0.
    void Stop();
    bool IsPlaying() const { return _playing; }
    bool IsPaused() const { return _paused; }

    std::int64_t GetFrame() const { return _frame; }
    // Seeks: negative frames count as 0, frames past a known end as the last one.
    void SetFrame(std::int64_t frame);
    // Seconds into the video.
    double GetTime() const { return _time; }

    Event<EmptyArgs, VideoPlayer>& Started() { return _started; }
    Event<EmptyArgs, VideoPlayer>& PrepareCompleted() { return _prepareCompleted; }

    void Update() override;
    void OnDisable() override;

private:
    std::int64_t CurrentFrame() const;

    std::string _source;
    double _frameRate = 30.0;
    std::int64_t _frameCount = 0;
    bool _looping = false;
    int _preparationFrames = 1;

    bool _preparing = false;
    bool _prepared = false;
    int _preparationLeft = 0;
    std::int64_t _preparationStart = -1;
    bool _playRequested = false;
    bool _playing = false;
    bool _paused = false;
    std::int64_t _frame = 0;
    double _time = 0;
    Event<EmptyArgs, VideoPlayer> _started;
    Event<EmptyArgs, VideoPlayer> _prepareCompleted;
};

} // namespace engine::video
