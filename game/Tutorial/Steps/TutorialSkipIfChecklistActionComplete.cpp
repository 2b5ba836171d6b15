/*
 * Answers the skip check by asking the caring provider whether the configured action's condition
 * is satisfied. Inject must run first, since CanSkipStep uses the provider directly.
 */
#include "game/Tutorial/Steps/TutorialSkipIfChecklistActionComplete.h"

#include "engine/di/Container.h"
#include "game/Caring/CaringProvider.h"

namespace game {

void TutorialSkipIfChecklistActionComplete::Inject(engine::di::Injector& injector) {
    _caringProvider = injector.Resolve<CaringProvider>();
}

bool TutorialSkipIfChecklistActionComplete::CanSkipStep() {
    switch (_npcChecklistAction) {
    case NpcChecklistAction::Feed:
    case NpcChecklistAction::Exercise:
    case NpcChecklistAction::Pet:
    case NpcChecklistAction::Clean:
        return _caringProvider->IsConditionSatisfied(_npcChecklistAction);
    }
    // Reached only by a value outside the four actions above, which does not skip the step.
    return false;
}

} // namespace game
