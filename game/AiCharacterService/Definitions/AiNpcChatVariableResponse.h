#pragma once

#include "engine/json/JsonCodec.h"
#include "game/AiCharacterService/Definitions/Variable.h"

#include <optional>
#include <string>

namespace game {

// The reply of a variables read or write. Reading fails without the variables.
struct AiNpcChatVariableResponse {
    std::optional<std::string> ConversationId;
    VariableMap Variables;

    bool operator==(const AiNpcChatVariableResponse&) const = default;

    static constexpr auto JsonRecord() {
        using namespace engine::json;
        return Record<AiNpcChatVariableResponse>(
            "AiNpcChatVariableResponse", Member("conversationId", &AiNpcChatVariableResponse::ConversationId),
            Member("variables", &AiNpcChatVariableResponse::Variables, Required));
    }
};

} // namespace game
