#pragma once

#include "engine/json/JsonCodec.h"
#include "game/AiCharacterService/Definitions/Variable.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

// The chat request of the AI character service. Writing fails while UserId is null.
struct AiNpcChatRequest {
    static constexpr std::string_view Type = "chat_request";

    // Null for the first message of a thread and for every cold open.
    std::optional<std::string> ConversationId;
    std::optional<std::string> UserId;
    // Null for a cold open of the main thread.
    std::optional<std::string> Message;
    // Null for voice messages.
    std::optional<VariableMap> Variables;

    // Every member null, as a reader makes it.
    AiNpcChatRequest() = default;
    AiNpcChatRequest(std::optional<std::string> message, std::optional<std::string> userId,
                     std::optional<std::string> conversationId, std::optional<VariableMap> variables)
        : ConversationId(std::move(conversationId)), UserId(std::move(userId)), Message(std::move(message)),
          Variables(std::move(variables)) {}

    bool operator==(const AiNpcChatRequest&) const = default;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        return Record<AiNpcChatRequest>("AiNpcChatRequest", Fixed("type", Type),
                                        Member("conversationId", &AiNpcChatRequest::ConversationId),
                                        Member("userId", &AiNpcChatRequest::UserId, Required),
                                        Member("message", &AiNpcChatRequest::Message),
                                        Member("variables", &AiNpcChatRequest::Variables));
    }
};

} // namespace game
