/*
 * Links these settings to the diamond provider during injection; where no provider is bound,
 * nothing happens and injection continues.
 */
#include "game/UI/ItemShop/DiamondPreviewSettings.h"

#include "engine/di/Container.h"
#include "game/UI/ItemShop/DiamondPreviewProvider.h"

namespace game {

void DiamondPreviewSettings::Inject(engine::di::Injector& injector) {
    if (auto* provider = injector.TryResolve<DiamondPreviewProvider>()) {
        provider->SetSettings(this);
    }
}

} // namespace game
