/*
 * Finds how long a care action's reaction lasts without needing a model, by going from action to
 * emotion, to the preset's animation, to its name, to the clip in the common controller.
 */
#include "game/NpcVisual/Expressions/NpcGenericAnimationInfoProvider.h"

#include "game/NpcVisual/Expressions/NpcEmotionExtensions.h"
#include "game/NpcVisual/Expressions/NpcReactionAnimations.h"

namespace game {

NpcGenericAnimationInfoProvider::NpcGenericAnimationInfoProvider(
    NpcAnimationPresetProvider& npcAnimationPresetProvider)
    : _npcAnimationPresetProvider(npcAnimationPresetProvider) {}

float NpcGenericAnimationInfoProvider::GetAnimationClipLength(NpcChecklistAction action) const {
    // The range test depends on Feed being the lowest and Clean the highest action.
    if (action < NpcChecklistAction::Feed || action > NpcChecklistAction::Clean || !_animatorController) {
        return 0.0f;
    }
    const NpcCharacterAnimation animation = _npcAnimationPresetProvider.GetReactionNpcCharacterAnimation(
        NpcEmotionExtensions::GetChecklistActionEmotion(action));
    return _animatorController->GetClipLength(NpcReactionAnimations::GetAnimationName(animation));
}

} // namespace game
