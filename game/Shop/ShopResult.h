#pragma once

namespace game {

// The outcome of a purchase.
enum class ShopResult {
    // The backend agreed; the product is granted locally.
    Success = 0,
    // The backend refused, answered unsuccessfully or could not be reached; the price is given back.
    EndpointFailed = 1,
    // The local balance is below the price; nothing was called.
    CannotAfford = 2,
};

} // namespace game
