/*
 * Runs the companion's blinking on its own timer and picks which pair of eyes shows. Update flips
 * one flag when the loop time passes the stored deadline, then sets the next deadline from the new
 * state. PlayAnimation touches neither, so a change of expression leaves the blink rhythm alone.
 */
#include "game/NpcVisual/NpcFaceAnimator.h"

#include "engine/loop/FrameLoop.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/NpcVisual/Expressions/NpcFaceAnimationInfoProvider.h"

namespace game {

void NpcFaceAnimator::OnInjected() {
    _nextBlinkTime = Now() + OpenTime();
}

void NpcFaceAnimator::Update() {
    const double now = Now();
    if (now <= _nextBlinkTime) {
        return;
    }
    _blinking = !_blinking;
    // Counted from now, not from the missed deadline, so a long frame causes one flip and not a
    // burst. By default a blink lasts 0.175 s and the eyes then stay open for 4 to 8 s.
    _nextBlinkTime = now + (_blinking ? _blinkSpeed : OpenTime());
    NpcModel* model = _npcModel.Get();
    if (const auto material = model ? model->BlinkingEyeMaterial() : nullptr) {
        // Only x changes; y keeps the value the material already has.
        glm::vec2 offset = material->GetMainTextureOffset();
        offset.x = _blinking ? _blinkingXOffset : _eyeXOffset;
        material->SetMainTextureOffset(offset);
    }
}

void NpcFaceAnimator::PlayAnimation(EmotionType emotion) {
    NpcModel* model = _npcModel.Get();
    if (!model) {
        return;
    }
    const bool eyeAnimation = NpcFaceAnimationInfoProvider::GetReactionInfo(emotion).HasEyeAnimation;
    if (auto* blinkingEyes = model->BlinkingEyeRenderer()) {
        blinkingEyes->GetGameObject().SetActive(!eyeAnimation);
    }
    if (auto* eyes = model->EyeRenderer()) {
        eyes->GetGameObject().SetActive(eyeAnimation);
    }
}

double NpcFaceAnimator::Now() const {
    return GetScene().GetLoop().Time().Time();
}

float NpcFaceAnimator::OpenTime() const {
    return engine::Random::Range(_blinkIntervalMin, _blinkIntervalMax);
}

} // namespace game
