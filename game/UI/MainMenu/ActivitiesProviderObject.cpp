/*
 * Hands the provider a copy of the authored list, replacing what it held before.
 */
#include "game/UI/MainMenu/ActivitiesProviderObject.h"

#include "engine/di/Container.h"

namespace game {

void ActivitiesProviderObject::Inject(engine::di::Injector& injector) {
    injector.Resolve<ActivitiesProvider>()->RegisterActivityTemplates(_activityTemplates);
}

} // namespace game
