#pragma once

#include "engine/async/Task.h"
#include "engine/net/HttpRequest.h"
#include "game/AiCharacterService/Constants.h"
#include "game/AiCharacterService/Definitions/AiNpcChatRequest.h"
#include "game/AiCharacterService/Definitions/AiNpcChatResponse.h"
#include "game/AiCharacterService/Definitions/AiNpcChatSetVariableRequest.h"
#include "game/AiCharacterService/Definitions/AiNpcChatVariableResponse.h"
#include "game/AiCharacterService/Handlers/AiServiceTransport.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Chat and variables of one agent. Ids are percent-encoded into the address. Replies with an empty or
// null body give no record; failures throw (AiServiceRequestException, or the JSON reader's JsonError).
class ChatEndpoint {
public:
    static constexpr std::string_view Protocol = "https://";
    static constexpr std::string_view EndpointPath = "chat/";
    static constexpr std::string_view VariablesPath = "/variables";

    ChatEndpoint(AiServiceTransport& transport, const Constants& constants);

    // The chat address of an agent: host + "chat/" + agent id.
    std::string GetEndpointUrl(std::string_view agentId) const;
    // POST of the request as JSON; logs the body. Throws JsonError when the request cannot be written.
    engine::net::HttpRequest CreateRequestForMessage(std::string_view agentId,
                                                     const AiNpcChatRequest& request) const;
    engine::net::HttpRequest CreateRequestForSetVariables(std::string_view agentId,
                                                          const AiNpcChatSetVariableRequest& request) const;

    engine::Task<std::optional<AiNpcChatResponse>> SendAiNpcMessage(std::string agentId,
                                                                    AiNpcChatRequest chatRequest);
    engine::Task<std::optional<AiNpcChatVariableResponse>> GetChatVariables(std::string agentId,
                                                                            std::string conversationId);
    engine::Task<std::optional<AiNpcChatVariableResponse>>
    SetChatVariables(std::string agentId, AiNpcChatSetVariableRequest chatRequest);

private:
    engine::Task<std::optional<AiNpcChatVariableResponse>> SendForVariables(engine::net::HttpRequest request);

    AiServiceTransport& _transport;
    const Constants& _constants;
};

} // namespace game
