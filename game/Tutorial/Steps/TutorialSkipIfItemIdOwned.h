#pragma once

#include "game/Tutorial/TutorialSkipCondition.h"

#include <string>

namespace game {

class InventoryProvider;

// True when the inventory holds at least one of the item.
class TutorialSkipIfItemIdOwned final : public TutorialSkipCondition {
public:
    std::string _itemId;

    void Inject(engine::di::Injector& injector) override;
    bool CanSkipStep() override;

private:
    InventoryProvider* _inventoryProvider = nullptr;
};

} // namespace game
