#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"

#include <memory>

namespace game {

// Scene component holding the companions' common animator controller; hands it to
// NpcGenericAnimationInfoProvider when injected.
class NpcGenericAnimatorProvider : public engine::scene::Component {
public:
    // Authored.
    void SetAnimatorController(std::shared_ptr<const engine::animation::AnimatorController> controller) {
        _animatorController = std::move(controller);
    }

    void Inject(engine::di::Injector& injector) override;

private:
    std::shared_ptr<const engine::animation::AnimatorController> _animatorController;
};

} // namespace game
