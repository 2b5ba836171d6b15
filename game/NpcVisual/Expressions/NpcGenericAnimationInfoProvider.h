#pragma once

#include "engine/animation/AnimatorController.h"
#include "game/NpcInfo/Checklist/NpcChecklistAction.h"
#include "game/NpcVisual/Expressions/NpcAnimationPresetProvider.h"

#include <memory>

namespace game {

// The companions' common animator controller, handed over by the scene's NpcGenericAnimatorProvider, and
// the clip lengths read from it.
class NpcGenericAnimationInfoProvider {
public:
    explicit NpcGenericAnimationInfoProvider(NpcAnimationPresetProvider& npcAnimationPresetProvider);

    void SetAnimatorController(std::shared_ptr<const engine::animation::AnimatorController> controller) {
        _animatorController = std::move(controller);
    }
    const std::shared_ptr<const engine::animation::AnimatorController>& GetAnimatorController() const {
        return _animatorController;
    }

    // Seconds of the clip of the care action's reaction animation; 0 for a value outside Feed to Clean,
    // and when the clip or the controller is missing.
    float GetAnimationClipLength(NpcChecklistAction action) const;

private:
    NpcAnimationPresetProvider& _npcAnimationPresetProvider;
    std::shared_ptr<const engine::animation::AnimatorController> _animatorController;
};

} // namespace game
