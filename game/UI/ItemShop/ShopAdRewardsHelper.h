#pragma once

#include "game/ItemSystem/CustomDisplayableItem.h"

#include <memory>
#include <string>

namespace game {

class DiamondPreviewProvider;

// How an ad product shows: the diamond picture, "1 Diamond", no description, whatever its reward.
class ShopAdRewardsHelper {
public:
    static constexpr const char* AdProductName = "1 Diamond";

    explicit ShopAdRewardsHelper(DiamondPreviewProvider& diamondPreviewProvider)
        : _diamondPreviewProvider(diamondPreviewProvider) {}

    std::shared_ptr<const CustomDisplayableItem> GetProductDisplayableItem(const std::string& itemId) const;

private:
    DiamondPreviewProvider& _diamondPreviewProvider;
};

} // namespace game
