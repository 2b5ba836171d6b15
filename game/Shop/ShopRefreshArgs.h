#pragma once

#include <string>
#include <vector>

namespace game {

// A rotation that arrived: the category and the item ids of its new rotation.
struct ShopRefreshArgs {
    std::string Category;
    std::vector<std::string> CurrentCatalogue;
};

} // namespace game
