#pragma once

#include "game/NpcVisual/Expressions/EmotionType.h"
#include "game/NpcVisual/Expressions/NpcCharacterAnimation.h"

#include <string>

namespace game {

// What belongs to one expression: the face (its emotion), the body animation and a particle effect.
class INpcAnimationPreset {
public:
    virtual ~INpcAnimationPreset() = default;
    // The emotion the preset is looked up by, and the face shown with it.
    virtual EmotionType MessageEmotion() const = 0;
    virtual game::NpcCharacterAnimation NpcCharacterAnimation() const = 0;
    // The template of an NpcParticle, or "" for none.
    virtual const std::string& ParticleEffectPrefab() const = 0;
};

} // namespace game
