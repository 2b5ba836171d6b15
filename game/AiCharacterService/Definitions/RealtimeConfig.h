/*
 * Bundles the conversation, the user, an opening prompt and the tuning options into one tagged
 * JSON message.
 */
#pragma once

#include "engine/json/JsonCodec.h"
#include "game/AiCharacterService/Definitions/RealtimeConfigurationOptions.h"

#include <optional>
#include <string>

namespace game {

// The conversation settings sent when the realtime websocket opens.
struct RealtimeConfig {
    static constexpr std::string_view Type = "realtime_configuration";

    std::optional<std::string> ConversationId; // the conversation to continue
    std::optional<std::string> UserId;
    std::optional<std::string> InitialPrompt;
    // Null means no options at all, which is a different value from an options record whose own
    // members are null.
    std::optional<RealtimeConfigurationOptions> Config;

    bool operator==(const RealtimeConfig&) const = default;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        // Apart from the fixed tag nothing is Required, so a null userId does not fail the write
        // here as it does in AiNpcChatRequest.
        return Record<RealtimeConfig>("RealtimeConfig", Fixed("type", Type),
                                      Member("conversationId", &RealtimeConfig::ConversationId),
                                      Member("userId", &RealtimeConfig::UserId),
                                      Member("initialPrompt", &RealtimeConfig::InitialPrompt),
                                      Member("config", &RealtimeConfig::Config));
    }
};

} // namespace game
