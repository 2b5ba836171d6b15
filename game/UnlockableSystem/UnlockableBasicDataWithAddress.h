#pragma once

#include "game/UnlockableSystem/BasicData/UnlockableBasicDataKinds.h"

#include <memory>
#include <string>

namespace game {

// One entry of the baked catalogue: an item's record and the address of its authored asset.
struct UnlockableBasicDataWithAddress {
    // The kind follows the record's "$type" tag; untagged, a plain UnlockableBasicData.
    std::shared_ptr<game::UnlockableBasicData> UnlockableBasicData;
    std::string AssetAddress;

    bool operator==(const UnlockableBasicDataWithAddress&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<UnlockableBasicDataWithAddress>(
            "UnlockableBasicDataWithAddress",
            engine::json::Member("UnlockableBasicData", &UnlockableBasicDataWithAddress::UnlockableBasicData),
            engine::json::Member("AssetAddress", &UnlockableBasicDataWithAddress::AssetAddress));
    }
};

} // namespace game
