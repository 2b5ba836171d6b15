#pragma once

#include "engine/events/Event.h"
#include "game/NpcVisual/Expressions/EmotionType.h"

namespace game {

// The debug panel's reaction trigger: the companion whose automatic emotions run plays the reaction.
class DebugAnimationServices {
public:
    using TriggerEvent = engine::Event<EmotionType, DebugAnimationServices>;

    // Raises TriggerReactionAnimationEvent with the emotion.
    void DebugTriggerAnimation(EmotionType emotionType) {
        _triggerReactionAnimationEvent.Raise(this, emotionType);
    }

    TriggerEvent& TriggerReactionAnimationEvent() { return _triggerReactionAnimationEvent; }

private:
    TriggerEvent _triggerReactionAnimationEvent;
};

} // namespace game
