/*
 * Rewinds the video to frame 0 both when the view shows and when it hides, and keeps the still up
 * until the player reports that playback has started. OnInjected and OnEnable both go through
 * Awake, so whichever comes first makes the one subscription.
 */
#include "game/Utils/ResetAndShowFirstVideoFrameOnDisable.h"

namespace game {

void ResetAndShowFirstVideoFrameOnDisable::OnInjected() {
    Awake();
}

void ResetAndShowFirstVideoFrameOnDisable::Awake() {
    if (_awake) {
        return;
    }
    // Set even when no player is assigned yet, so a player given later is not subscribed to.
    _awake = true;
    if (engine::video::VideoPlayer* player = _videoPlayer.Get()) {
        _started = player->Started().Subscribe(this, &ResetAndShowFirstVideoFrameOnDisable::OnVideoStarted);
    }
}

void ResetAndShowFirstVideoFrameOnDisable::OnEnable() {
    Awake();
    if (engine::video::VideoPlayer* player = _videoPlayer.Get()) {
        player->SetFrame(0);
        player->Play();
    }
    if (engine::scene::GameObject* frameView = _frameView.Get()) {
        frameView->SetActive(true);
    }
}

void ResetAndShowFirstVideoFrameOnDisable::OnDisable() {
    if (engine::video::VideoPlayer* player = _videoPlayer.Get()) {
        player->SetFrame(0);
        player->Pause();
    }
}

void ResetAndShowFirstVideoFrameOnDisable::OnVideoStarted(engine::video::VideoPlayer*,
                                                          const engine::EmptyArgs&) {
    if (engine::scene::GameObject* frameView = _frameView.Get()) {
        frameView->SetActive(false);
    }
}

} // namespace game
