#pragma once

#include "engine/json/JsonCodec.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

// One context variable of a chat. Numbers travel as their decimal text.
struct Variable {
    std::optional<std::string> Name;
    std::optional<std::string> Type; // "number" or "string"
    std::optional<std::string> Value;
    std::optional<std::string> DefaultValue;

    Variable() = default;
    Variable(std::optional<std::string> name, std::optional<std::string> type,
             std::optional<std::string> value, std::optional<std::string> defaultValue = std::nullopt)
        : Name(std::move(name)), Type(std::move(type)), Value(std::move(value)),
          DefaultValue(std::move(defaultValue)) {}

    bool operator==(const Variable&) const = default;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        return Record<Variable>("Variable", Member("name", &Variable::Name, Required),
                                Member("type", &Variable::Type, Required), Member("value", &Variable::Value),
                                Member("defaultValue", &Variable::DefaultValue));
    }
};

// Variables by name, in insertion order (the order they are written in).
using VariableMap = engine::json::OrderedMap<std::string, Variable>;

} // namespace game
