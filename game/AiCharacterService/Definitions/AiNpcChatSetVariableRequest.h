/*
 * Carries variables to be written as a JSON body, which ChatEndpoint posts to the agent's
 * variables address.
 */
#pragma once

#include "engine/json/JsonCodec.h"
#include "game/AiCharacterService/Definitions/Variable.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

// The body that sets variables: of a conversation, or of the agent when the id is null.
struct AiNpcChatSetVariableRequest {
    std::optional<std::string> ConversationId;
    std::optional<VariableMap> Variables;

    AiNpcChatSetVariableRequest() = default;
    // Takes its arguments by value and moves them into the members, so a caller can hand over a
    // large map without copying it.
    AiNpcChatSetVariableRequest(std::optional<std::string> conversationId,
                                std::optional<VariableMap> variables)
        : ConversationId(std::move(conversationId)), Variables(std::move(variables)) {}

    bool operator==(const AiNpcChatSetVariableRequest&) const = default;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        // Neither member is Required, unlike userId in AiNpcChatRequest, because a null id is a
        // valid way to address the agent as a whole.
        return Record<AiNpcChatSetVariableRequest>(
            "AiNpcChatSetVariableRequest",
            Member("conversationId", &AiNpcChatSetVariableRequest::ConversationId),
            Member("variables", &AiNpcChatSetVariableRequest::Variables));
    }
};

} // namespace game
