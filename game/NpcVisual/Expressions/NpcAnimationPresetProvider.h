#pragma once

#include "engine/scene/Component.h"
#include "game/NpcVisual/Expressions/NpcAnimationPresetScriptableObject.h"

#include <memory>
#include <vector>

namespace game {

using NpcEmotionPresetList = std::vector<std::shared_ptr<const NpcEmotionPresetScriptableObject>>;
using NpcMoodPresetList = std::vector<std::shared_ptr<const NpcMoodPresetScriptableObject>>;

// Scene component holding the authored reaction and mood presets.
class NpcAnimationPresetProvider : public engine::scene::Component {
public:
    // Authored, in order.
    void SetPresets(NpcEmotionPresetList reactionPresets, NpcMoodPresetList moodPresets);

    // The first reaction preset of the emotion, or null.
    const NpcEmotionPresetScriptableObject* GetEmotionPreset(EmotionType emotion) const;
    // The first mood preset of the mood, or null.
    const NpcMoodPresetScriptableObject* GetMoodPreset(MoodType mood) const;
    // The reaction preset's animation; None without one.
    NpcCharacterAnimation GetReactionNpcCharacterAnimation(EmotionType emotion) const;

    const NpcEmotionPresetList& GetAllReactionPresets() const { return _reactionParticles; }
    const NpcMoodPresetList& GetAllMoodPresets() const { return _moodParticles; }

private:
    NpcEmotionPresetList _reactionParticles;
    NpcMoodPresetList _moodParticles;
};

} // namespace game
