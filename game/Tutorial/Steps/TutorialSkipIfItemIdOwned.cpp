/*
 * Reads the inventory count of the configured item id at each check, so a count of 1 skips the
 * step and 0 does not.
 */
#include "game/Tutorial/Steps/TutorialSkipIfItemIdOwned.h"

#include "engine/di/Container.h"
#include "game/Inventory/InventoryProvider.h"

namespace game {

void TutorialSkipIfItemIdOwned::Inject(engine::di::Injector& injector) {
    _inventoryProvider = injector.Resolve<InventoryProvider>();
}

bool TutorialSkipIfItemIdOwned::CanSkipStep() {
    return _inventoryProvider->GetItemCountById(_itemId) > 0;
}

} // namespace game
