#pragma once

#include "engine/async/Task.h"
#include "game/AiCharacterService/Constants.h"
#include "game/AiCharacterService/Definitions/AiMemoryRequest.h"
#include "game/AiCharacterService/Handlers/AiServiceTransport.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The memories the service keeps for an agent and a user.
class MemoryEndpoint {
public:
    static constexpr std::string_view Protocol = "https://";
    static constexpr std::string_view EndpointPath = "memories/";

    MemoryEndpoint(AiServiceTransport& transport, const Constants& constants);

    // host + "memories/" + agent id + "/" + user id, both percent-encoded.
    std::string GetEndpointUrl(std::string_view agentId, std::string_view userId) const;

    // No record for an empty or null body; failures throw as ChatEndpoint's calls do.
    engine::Task<std::optional<AiMemoryRequest>> FetchAiNpcMemories(std::string agentId, std::string userId);

private:
    AiServiceTransport& _transport;
    const Constants& _constants;
};

} // namespace game
