/*
 * Holds one price as a currency and an amount, which can be compared, stored as JSON and shown as
 * text. An untouched price is 0 Coins.
 */
#pragma once

#include "engine/json/JsonRecord.h"
#include "game/UnlockableSystem/Npcs/CriteriaType.h"

#include <cstdint>
#include <string>

namespace game {

// One price of a companion.
struct NpcUnlockableCriteria {
    CriteriaType Criteria = CriteriaType::Coins;
    std::int32_t Amount = 0;

    // "<Amount> <Coins|Diamonds>".
    std::string GetRequirementText() const;

    // Compares both fields, so 5 Coins and 5 Diamonds differ.
    bool operator==(const NpcUnlockableCriteria&) const = default;

    static constexpr auto JsonRecord() {
        return engine::json::Record<NpcUnlockableCriteria>(
            "NpcUnlockableCriteria", engine::json::Member("Criteria", &NpcUnlockableCriteria::Criteria),
            engine::json::Member("Amount", &NpcUnlockableCriteria::Amount));
    }
};

} // namespace game
