/*
 * Passes the authored animator controller on during injection, so SetAnimatorController has to be
 * called on this component before that.
 */
#include "game/NpcVisual/Expressions/NpcGenericAnimatorProvider.h"

#include "engine/di/Container.h"
#include "game/NpcVisual/Expressions/NpcGenericAnimationInfoProvider.h"

namespace game {

void NpcGenericAnimatorProvider::Inject(engine::di::Injector& injector) {
    injector.Resolve<NpcGenericAnimationInfoProvider>()->SetAnimatorController(_animatorController);
}

} // namespace game
