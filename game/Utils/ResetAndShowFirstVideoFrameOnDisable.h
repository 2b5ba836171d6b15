#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/video/VideoPlayer.h"

namespace game {

// Starts a video from its first frame whenever the view shows, with a still of that frame covering the
// video until playback has actually started; rewinds and pauses it when the view hides.
class ResetAndShowFirstVideoFrameOnDisable : public engine::scene::Component {
public:
    // Editor values.
    void SetVideoPlayer(engine::video::VideoPlayer* player) { _videoPlayer = player; }
    void SetFrameView(engine::scene::GameObject* frameView) { _frameView = frameView; }

    void OnInjected() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the component does once, when it comes to life (injected or first enabled).
    void Awake();
    void OnVideoStarted(engine::video::VideoPlayer* sender, const engine::EmptyArgs& args);

    engine::scene::Handle<engine::video::VideoPlayer> _videoPlayer;
    engine::scene::Handle<engine::scene::GameObject> _frameView;
    bool _awake = false;
    engine::Event<engine::EmptyArgs, engine::video::VideoPlayer>::ScopedConnection _started;
};

} // namespace game
