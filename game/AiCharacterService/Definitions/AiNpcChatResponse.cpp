/*
 * Builds the stand-alone assistant replies, which need no call to the service. They share one
 * helper and differ only in their text, so the chat can treat them like a real reply.
 */
#include "game/AiCharacterService/Definitions/AiNpcChatResponse.h"

#include <utility>

namespace game {

namespace {

AiNpcChatResponse AssistantReply(std::optional<std::string> conversationId, const char* content) {
    AiNpcChatResponse response;
    // The caller's id is kept so the reply stays in its conversation. A null id stays null,
    // although the JSON record marks it Required.
    response.ConversationId = std::move(conversationId);
    response.Message = game::Message("assistant", content);
    return response;
}

} // namespace

AiNpcChatResponse AiNpcChatResponse::DefaultSickResponse(std::optional<std::string> conversationId) {
    return AssistantReply(std::move(conversationId), "I feel sick.");
}

AiNpcChatResponse AiNpcChatResponse::TimeOutResponse(std::optional<std::string> conversationId) {
    return AssistantReply(std::move(conversationId), "Sorry! Dozed off for a bit. What were you saying?");
}

AiNpcChatResponse AiNpcChatResponse::GenericErrorResponse(std::optional<std::string> conversationId) {
    return AssistantReply(std::move(conversationId), "Oops, something went wrong. Please try again.");
}

} // namespace game
