#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/NpcVisual/Expressions/EmotionType.h"
#include "game/NpcVisual/NpcModel.h"

namespace game {

// The companion's face: blinks the eyes at random intervals by shifting the blinking-eye material's
// texture, and switches between the blinking and the animated eyes for each expression. Blinking runs all
// the time, also while the animated eyes show.
class NpcFaceAnimator : public engine::scene::Component {
public:
    // Authored.
    void SetNpcModel(NpcModel* npcModel) { _npcModel = npcModel; }
    void SetBlinkIntervals(float minSeconds, float maxSeconds) {
        _blinkIntervalMin = minSeconds;
        _blinkIntervalMax = maxSeconds;
    }
    void SetBlinkSpeed(float seconds) { _blinkSpeed = seconds; }
    void SetTextureOffsets(float blinkingXOffset, float eyeXOffset) {
        _blinkingXOffset = blinkingXOffset;
        _eyeXOffset = eyeXOffset;
    }

    // The first blink is set when the component is made.
    void OnInjected() override;
    void Update() override;

    // Shows the animated eyes for an expression with an eye animation, the blinking eyes otherwise.
    void PlayAnimation(EmotionType emotion);

    bool IsBlinking() const { return _blinking; }
    double NextBlinkTime() const { return _nextBlinkTime; }

private:
    double Now() const;
    float OpenTime() const;

    engine::scene::Handle<NpcModel> _npcModel;
    float _blinkIntervalMin = 4.0f;
    float _blinkIntervalMax = 8.0f;
    float _blinkSpeed = 0.175f;
    float _blinkingXOffset = 0.125f;
    float _eyeXOffset = 0.0f;
    double _nextBlinkTime = 0.0;
    bool _blinking = false;
};

} // namespace game
