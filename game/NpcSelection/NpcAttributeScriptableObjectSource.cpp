/*
 * Hands this component to the shared badge provider during injection, which makes its badges
 * available to lookups there.
 */
#include "game/NpcSelection/NpcAttributeScriptableObjectSource.h"

#include "engine/di/Container.h"
#include "game/NpcSelection/NpcAttributeScriptableObjectProvider.h"

namespace game {

void NpcAttributeScriptableObjectSource::Inject(engine::di::Injector& injector) {
    injector.Resolve<NpcAttributeScriptableObjectProvider>()->RegisterSource(*this);
}

} // namespace game
