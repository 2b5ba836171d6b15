/*
 * Holds the reaction and mood presets and finds them by linear search, skipping null entries; when
 * two presets share a key, the first in the list wins.
 */
#include "game/NpcVisual/Expressions/NpcAnimationPresetProvider.h"

namespace game {

void NpcAnimationPresetProvider::SetPresets(NpcEmotionPresetList reactionPresets,
                                            NpcMoodPresetList moodPresets) {
    // Replacing the lists drops their hold on the old presets, so pointers from earlier lookups
    // should not be kept across this call.
    _reactionParticles = std::move(reactionPresets);
    _moodParticles = std::move(moodPresets);
}

const NpcEmotionPresetScriptableObject*
NpcAnimationPresetProvider::GetEmotionPreset(EmotionType emotion) const {
    for (const auto& preset : _reactionParticles) {
        if (preset && preset->MessageEmotion() == emotion) {
            return preset.get();
        }
    }
    return nullptr;
}

const NpcMoodPresetScriptableObject* NpcAnimationPresetProvider::GetMoodPreset(MoodType mood) const {
    for (const auto& preset : _moodParticles) {
        if (preset && preset->MoodType() == mood) {
            return preset.get();
        }
    }
    return nullptr;
}

NpcCharacterAnimation
NpcAnimationPresetProvider::GetReactionNpcCharacterAnimation(EmotionType emotion) const {
    const auto* preset = GetEmotionPreset(emotion);
    // A missing preset gives None, so the caller needs no null check.
    return preset ? preset->NpcCharacterAnimation() : NpcCharacterAnimation::None;
}

} // namespace game
