#pragma once

#include <string>

namespace game {

struct ItemSelectedArgs {
    // The tapped slot's reference id.
    std::string ProductId;
};

} // namespace game
