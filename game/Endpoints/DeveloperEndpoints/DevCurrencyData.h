#pragma once

#include "engine/json/JsonRecord.h"
#include "game/Currency/CurrencyType.h"

#include <string>
#include <utility>

namespace game {

// The body of "dev-set-currency": the currency (as its number), the amount to add and the developer
// password as the tester typed it.
struct DevCurrencyData {
    CurrencyType Type = CurrencyType::Coins;
    int Amount = 0;
    std::string Password;

    DevCurrencyData() = default;
    DevCurrencyData(CurrencyType type, int amount, std::string password)
        : Type(type), Amount(amount), Password(std::move(password)) {}

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<DevCurrencyData>(
            "DevCurrencyData", Member("Type", &DevCurrencyData::Type),
            Member("Amount", &DevCurrencyData::Amount), Member("Password", &DevCurrencyData::Password));
    }
};

} // namespace game
