#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace game {

// A video that is hidden and shown again resumes where it stopped, appearing from behind a cover that
// fades out once the player has prepared.
class ResetVideoOnDisable : public engine::scene::Component {
public:
    static constexpr float DefaultAnimationDuration = 0.25f;

    // Editor values. Without a fader, a child "Fader" image stretched over the object is made.
    void SetVideoPlayer(engine::video::VideoPlayer* player) { _videoPlayer = player; }
    void SetFader(engine::ui::Image* fader) { _fader = fader; }
    void SetFadeStartingColor(glm::vec4 color) { _fadeStartingColor = color; }
    void SetAnimationDuration(float seconds) { _animationDuration = seconds; }

    engine::ui::Image* GetFader() const { return _fader.Get(); }

    void OnInjected() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // What the component does once, when it comes to life (injected or first enabled).
    void Awake();
    void OnPrepared(engine::video::VideoPlayer* sender, const engine::EmptyArgs& args);

    engine::scene::Handle<engine::video::VideoPlayer> _videoPlayer;
    engine::scene::Handle<engine::ui::Image> _fader;
    glm::vec4 _fadeStartingColor{0.0f, 0.0f, 0.0f, 1.0f};
    float _animationDuration = DefaultAnimationDuration;
    std::int64_t _lastFrame = 0;
    bool _awake = false;
    engine::Event<engine::EmptyArgs, engine::video::VideoPlayer>::ScopedConnection _prepared;
};

} // namespace game
