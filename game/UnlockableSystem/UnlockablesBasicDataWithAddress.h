#pragma once

#include "game/UnlockableSystem/UnlockableBasicDataWithAddress.h"

#include <optional>
#include <vector>

namespace game {

// The root of the baked catalogue: every entry, in catalogue order. A root without "Data" (or with null)
// has no value, which the catalogue treats as a fault; an empty array is an empty catalogue.
struct UnlockablesBasicDataWithAddress {
    std::optional<std::vector<UnlockableBasicDataWithAddress>> Data;

    UnlockablesBasicDataWithAddress() = default;
    explicit UnlockablesBasicDataWithAddress(std::vector<UnlockableBasicDataWithAddress> data)
        : Data(std::move(data)) {}

    static constexpr auto JsonRecord() {
        return engine::json::Record<UnlockablesBasicDataWithAddress>(
            "UnlockablesBasicDataWithAddress",
            engine::json::Member("Data", &UnlockablesBasicDataWithAddress::Data));
    }
};

} // namespace game
