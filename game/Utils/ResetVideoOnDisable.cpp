/*
 * Notes the player's frame on each update and seeks back to it on the next enable. Enabling also
 * puts the cover at its starting colour, and the player's prepared event fades it to alpha 0.
 * Awake runs once, ahead of the first enable's work, to subscribe and to make a cover when none
 * was assigned.
 */
#include "game/Utils/ResetVideoOnDisable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

void ResetVideoOnDisable::OnInjected() {
    Awake();
}

void ResetVideoOnDisable::Awake() {
    if (_awake) {
        return;
    }
    _awake = true;
    if (engine::video::VideoPlayer* player = _videoPlayer.Get()) {
        _prepared = player->PrepareCompleted().Subscribe(this, &ResetVideoOnDisable::OnPrepared);
    }
    if (!_fader) {
        engine::scene::GameObject& object = GetScene().CreateObject("Fader", &GetGameObject());
        engine::scene::Transform& transform = object.GetTransform();
        transform.SetLocalPosition(glm::vec3(0.0f));
        transform.SetLocalScale(glm::vec3(1.0f));
        transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        // Anchors on the parent's opposite corners with a zero size delta give the image the
        // parent's exact size, also after the parent is resized.
        rect.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
        rect.SetSizeDelta(glm::vec2(0.0f));
        rect.SetAnchoredPosition(glm::vec2(0.0f));
        _fader = &object.AddComponent<engine::ui::Image>();
    }
}

void ResetVideoOnDisable::OnEnable() {
    Awake();
    if (engine::video::VideoPlayer* player = _videoPlayer.Get()) {
        // Still 0 on the first enable, so the video starts at its beginning; later it is the frame
        // read by the last Update before hiding.
        player->SetFrame(_lastFrame);
        player->Play();
    }
    if (engine::ui::Image* fader = _fader.Get()) {
        fader->SetColor(_fadeStartingColor);
    }
}

void ResetVideoOnDisable::Update() {
    if (engine::video::VideoPlayer* player = _videoPlayer.Get()) {
        _lastFrame = player->GetFrame();
    }
}

void ResetVideoOnDisable::OnDisable() {
    if (engine::video::VideoPlayer* player = _videoPlayer.Get()) {
        player->Pause();
    }
}

void ResetVideoOnDisable::OnPrepared(engine::video::VideoPlayer*, const engine::EmptyArgs&) {
    engine::ui::Image* fader = _fader.Get();
    if (!fader) {
        return;
    }
    engine::TweenManager& tweens = engine::TweenManager::Current();
    engine::ui::Graphic& graphic = *fader;
    // Ends a fade still running on this image, so that two never drive its alpha at once.
    tweens.Kill(&graphic);
    engine::ui::TweenAlpha(graphic, 0.0f, _animationDuration, tweens);
}

} // namespace game
