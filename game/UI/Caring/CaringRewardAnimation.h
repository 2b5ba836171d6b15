#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

#include <glm/glm.hpp>

namespace game {

// A reward pop-up: it rises from its start offset to its end offset while fading in, stays a second and
// fades out.
class CaringRewardAnimation : public engine::scene::Component {
public:
    static constexpr float HoldSeconds = 1.0f;
    static constexpr float FadeOutSeconds = 0.5f;

    // Scene values.
    void SetAmountText(engine::ui::Label* label) { _amountText = label; }
    void SetStartOffset(glm::vec2 offset) { _startOffset = offset; }
    void SetEndOffset(glm::vec2 offset) { _endOffset = offset; }
    void SetCanvasGroup(engine::ui::CanvasGroup* group) { _canvasGroup = group; }
    void SetDuration(float seconds) { _duration = seconds; }

    // (Spelled so.) Shows the amount and starts the animation.
    void Intialize(int amount);

    void OnInjected() override;

private:
    engine::Task<void> Animate();

    engine::scene::Handle<engine::ui::Label> _amountText;
    glm::vec2 _startOffset{0.0f, -40.0f};
    glm::vec2 _endOffset{0.0f, 40.0f};
    engine::scene::Handle<engine::ui::CanvasGroup> _canvasGroup;
    float _duration = 0.5f;
    glm::vec2 _endPosition{0.0f};
};

} // namespace game
