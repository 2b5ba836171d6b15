/*
 * Wraps a single product id as a JSON object.
 */
#pragma once

#include "engine/json/JsonRecord.h"

#include <string>

namespace game {

// The body of "shop-purchasing-v1".
struct ShopPurchaseRequest {
    std::string ProductId;

    // The quoted name is the JSON key, kept separately from the field's own name.
    static constexpr auto JsonRecord() {
        return engine::json::Record<ShopPurchaseRequest>(
            "ShopPurchaseRequest", engine::json::Member("ProductId", &ShopPurchaseRequest::ProductId));
    }
};

} // namespace game
