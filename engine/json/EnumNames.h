#pragma once

#include "engine/text/AsciiCase.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::json {

template <class E> struct EnumEntry {
    E Value;
    std::string_view Name;
};

// Name table of an enumeration, needed to write it by name and to key maps by it. Specialize:
//   template <> struct engine::json::EnumNames<game::CurrencyType> {
//       static constexpr auto Values = std::to_array<engine::json::EnumEntry<game::CurrencyType>>(
//           {{game::CurrencyType::Coins, "Coins"}, {game::CurrencyType::Diamonds, "Diamonds"}});
//   };
template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::Values.size() } -> std::convertible_to<std::size_t>;
};

// The enumerator's name, or nothing for a value without one.
template <NamedEnum E> constexpr std::optional<std::string_view> EnumName(E value) {
    for (const auto& entry : EnumNames<E>::Values) {
        if (entry.Value == value) {
            return entry.Name;
        }
    }
    return std::nullopt;
}

// The enumerator's name, or its number for a value without one.
template <NamedEnum E> std::string EnumNameOrNumber(E value) {
    if (const auto name = EnumName(value)) {
        return std::string(*name);
    }
    return std::to_string(static_cast<long long>(value));
}

// The enumerator with that name: an exact match first, then one without regard to case.
template <NamedEnum E> std::optional<E> ParseEnumName(std::string_view name) {
    for (const auto& entry : EnumNames<E>::Values) {
        if (entry.Name == name) {
            return entry.Value;
        }
    }
    for (const auto& entry : EnumNames<E>::Values) {
        if (engine::EqualsIgnoreCase(entry.Name, name)) {
            return entry.Value;
        }
    }
    return std::nullopt;
}

} // namespace engine::json
