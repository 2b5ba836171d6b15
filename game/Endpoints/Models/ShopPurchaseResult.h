/*
 * A one-flag JSON record.
 */
#pragma once

#include "engine/json/JsonRecord.h"

namespace game {

// The reply of "shop-purchasing-v1".
struct ShopPurchaseResult {
    // Starts false, so a record that was never filled in does not report a purchase.
    bool PurchaseSuccessful = false;

    static constexpr auto JsonRecord() {
        return engine::json::Record<ShopPurchaseResult>(
            "ShopPurchaseResult",
            engine::json::Member("PurchaseSuccessful", &ShopPurchaseResult::PurchaseSuccessful));
    }
};

} // namespace game
