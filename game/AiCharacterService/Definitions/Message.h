/*
 * Pairs a speaker's role with the text and maps both to JSON.
 */
#pragma once

#include "engine/json/JsonCodec.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

// One chat line.
struct Message {
    std::optional<std::string> Role; // "assistant" for the companion
    std::optional<std::string> Content;

    Message() = default;
    Message(std::optional<std::string> role, std::optional<std::string> content)
        : Role(std::move(role)), Content(std::move(content)) {}

    bool operator==(const Message&) const = default;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        // Only the role is Required: a line may have null content, but one without a role fails in
        // the JSON codec.
        return Record<Message>("Message", Member("role", &Message::Role, Required),
                               Member("content", &Message::Content));
    }
};

} // namespace game
