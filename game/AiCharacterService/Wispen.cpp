/*
 * Puts the parts of the service client together and forwards each call to the part that does the
 * work: chat and variables to one endpoint, memories to another, live conversations to a new
 * RealtimeHandler. They all share the one transport and the one set of constants held here.
 */
#include "game/AiCharacterService/Wispen.h"

#include <utility>

namespace game {

Wispen::Wispen(engine::net::IHttpClient& httpClient, engine::net::IWebSocketFactory& webSockets,
               IOrvellsFirebaseAuth& auth, const engine::Settings& settings)
    : Wispen(httpClient, webSockets, auth, Constants(settings)) {}

// Members are initialised in the order the class declares them, whatever the order of this list.
// _constants and _transport must stay declared ahead of the two endpoints, which are built from
// references to them. Those references point into this object, so a copied or moved Wispen would
// have endpoints tied to the old one.
Wispen::Wispen(engine::net::IHttpClient& httpClient, engine::net::IWebSocketFactory& webSockets,
               IOrvellsFirebaseAuth& auth, Constants constants)
    : _webSockets(webSockets), _constants(std::move(constants)), _transport(httpClient, auth),
      _chatEndpoint(_transport, _constants), _memoryEndpoint(_transport, _constants) {}

engine::Task<std::optional<AiNpcChatResponse>> Wispen::SendMessage(std::string agentId,
                                                                   AiNpcChatRequest chatRequest) {
    // Hands back the endpoint's own task, so its result and its failures reach the caller
    // unchanged.
    return _chatEndpoint.SendAiNpcMessage(std::move(agentId), std::move(chatRequest));
}

engine::Task<std::optional<AiNpcChatVariableResponse>> Wispen::GetChatVariables(std::string agentId,
                                                                                std::string conversationId) {
    return _chatEndpoint.GetChatVariables(std::move(agentId), std::move(conversationId));
}

engine::Task<std::optional<AiNpcChatVariableResponse>>
Wispen::SetChatVariables(std::string agentId, AiNpcChatSetVariableRequest chatRequest) {
    return _chatEndpoint.SetChatVariables(std::move(agentId), std::move(chatRequest));
}

engine::Task<std::optional<AiMemoryRequest>> Wispen::FetchMemories(std::string agentId, std::string userId) {
    return _memoryEndpoint.FetchAiNpcMemories(std::move(agentId), std::move(userId));
}

std::shared_ptr<RealtimeHandler>
Wispen::ConnectRealtime(std::string agentId, std::optional<RealtimeHandler::AudioStream> inputAudioStream,
                        RealtimeConfig config) {
    // The handler opens its socket after this call returns and uses this object's _transport to do
    // so, so the Wispen must stay alive until the connection has opened.
    return RealtimeHandler::Connect(_webSockets, _transport, _constants, std::move(agentId),
                                    std::move(inputAudioStream), std::move(config));
}

std::shared_ptr<RealtimeHandler> Wispen::ConnectRealtime(std::string agentId,
                                                         RealtimeHandler::ClipStream inputAudioStream,
                                                         RealtimeConfig config) {
    // Picks the Connect overload for clips, which turns them into sample chunks before streaming.
    return RealtimeHandler::Connect(_webSockets, _transport, _constants, std::move(agentId),
                                    std::move(inputAudioStream), std::move(config));
}

} // namespace game
