#pragma once

#include "engine/json/JsonRecord.h"

namespace game {

// The player's balances as the backend holds them.
struct CurrencyData {
    int Coins = 0;
    int Diamonds = 0;

    bool operator==(const CurrencyData&) const = default;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<CurrencyData>("CurrencyData", Member("Coins", &CurrencyData::Coins),
                                                  Member("Diamonds", &CurrencyData::Diamonds));
    }
};

} // namespace game
