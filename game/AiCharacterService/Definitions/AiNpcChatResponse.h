#pragma once

#include "engine/json/JsonCodec.h"
#include "game/AiCharacterService/Definitions/Message.h"
#include "game/AiCharacterService/Definitions/Variable.h"

#include <optional>
#include <string>

namespace game {

// The chat reply of the AI character service; also the whole reply on the realtime websocket. An
// incoming "type" is ignored. Reading fails without a conversation id, a message or the variables.
struct AiNpcChatResponse {
    static constexpr std::string_view Type = "chat_response";

    std::optional<std::string> ConversationId;
    game::Message Message;
    VariableMap Variables;

    bool operator==(const AiNpcChatResponse&) const = default;

    // The replies the chat shows when the service gives none: role "assistant", no variables.
    static AiNpcChatResponse DefaultSickResponse(std::optional<std::string> conversationId);
    static AiNpcChatResponse TimeOutResponse(std::optional<std::string> conversationId);
    static AiNpcChatResponse GenericErrorResponse(std::optional<std::string> conversationId);

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        return Record<AiNpcChatResponse>(
            "AiNpcChatResponse", Fixed("type", Type),
            Member("conversationId", &AiNpcChatResponse::ConversationId, Required),
            Member("message", &AiNpcChatResponse::Message, Required),
            Member("variables", &AiNpcChatResponse::Variables, Required));
    }
};

} // namespace game
