/*
 * Fetches what the service remembers for an agent and a user with a single GET through the
 * transport.
 */
#include "game/AiCharacterService/Handlers/MemoryEndpoint.h"

#include "engine/log/Log.h"

namespace game {

MemoryEndpoint::MemoryEndpoint(AiServiceTransport& transport, const Constants& constants)
    : _transport(transport), _constants(constants) {}

std::string MemoryEndpoint::GetEndpointUrl(std::string_view agentId, std::string_view userId) const {
    // The ids are encoded one at a time and joined by a plain "/", so a slash inside an id cannot
    // add a path segment.
    return _constants.Address(Protocol) + std::string(EndpointPath) + AiServiceTransport::EncodeId(agentId) +
           "/" + AiServiceTransport::EncodeId(userId);
}

engine::Task<std::optional<AiMemoryRequest>> MemoryEndpoint::FetchAiNpcMemories(std::string agentId,
                                                                                std::string userId) {
    std::string body =
        co_await _transport.SendAsync(engine::net::HttpRequest("GET", GetEndpointUrl(agentId, userId)));
    // Logged before it is read, so a body that ReadReply throws on still shows in the log.
    engine::Log::Info("User memories: {0}", body);
    co_return AiServiceTransport::ReadReply<AiMemoryRequest>(body);
}

} // namespace game
