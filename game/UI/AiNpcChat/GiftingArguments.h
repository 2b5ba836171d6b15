#pragma once

#include <string>

namespace game {

// A gift to the companion: the item, and its shop price once the backend has accepted it.
struct GiftingArguments {
    std::string ItemId;
    int ItemCost = 0;
};

} // namespace game
