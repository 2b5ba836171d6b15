#include "game/UI/ItemShop/DiamondPreviewSettings.h"

#include "engine/di/Container.h"
#include "game/UI/ItemShop/DiamondPreviewProvider.h"

namespace game {

void DiamondPreviewSettings::Inject(engine::di::Injector& injector) {
    _provider = injector.TryResolve<DiamondPreviewProvider>();
    if (_provider) {
        _provider->SetSettings(this);
    }
}

void DiamondPreviewSettings::OnDestroy() {
    if (_provider) {
        _provider->SetSettings(nullptr);
    }
}

} // namespace game
