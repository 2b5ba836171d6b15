/*
 * Reads the caring provider's current checklist at each check, so Inject must have supplied the
 * provider first.
 */
#include "game/Tutorial/Steps/TutorialSkipIfChecklistFinished.h"

#include "engine/di/Container.h"
#include "game/Caring/CaringProvider.h"

namespace game {

void TutorialSkipIfChecklistFinished::Inject(engine::di::Injector& injector) {
    _caringProvider = injector.Resolve<CaringProvider>();
}

bool TutorialSkipIfChecklistFinished::CanSkipStep() {
    const NpcChecklist* checklist = _caringProvider->CurrentNpcCheckList();
    // With no current checklist the step is not skipped.
    return checklist && checklist->CompletedAllTasks();
}

} // namespace game
