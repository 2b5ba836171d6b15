#pragma once

#include "engine/async/Task.h"
#include "engine/config/Settings.h"
#include "engine/net/IHttpClient.h"
#include "engine/net/WebSocket.h"
#include "game/AiCharacterService/Constants.h"
#include "game/AiCharacterService/Definitions/AiMemoryRequest.h"
#include "game/AiCharacterService/Definitions/AiNpcChatRequest.h"
#include "game/AiCharacterService/Definitions/AiNpcChatResponse.h"
#include "game/AiCharacterService/Definitions/AiNpcChatSetVariableRequest.h"
#include "game/AiCharacterService/Definitions/AiNpcChatVariableResponse.h"
#include "game/AiCharacterService/Handlers/AiServiceTransport.h"
#include "game/AiCharacterService/Handlers/ChatEndpoint.h"
#include "game/AiCharacterService/Handlers/MemoryEndpoint.h"
#include "game/AiCharacterService/Handlers/RealtimeHandler.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

// The game's one entry point to the AI character service. One shared instance; it keeps no state
// between calls, so any number of calls may run at once. Every request carries the signed-in user's ID
// token as a bearer token.
//
// Each call resumes on the frame loop and
// - gives the reply record, or nothing when the reply body is empty or the text null;
// - fails with AiServiceRequestException (status, error text and body) for a transport failure or an
//   HTTP error status, and with engine::json::JsonError for a request it cannot write (nothing is sent)
//   or a reply it cannot read.
// Nothing is retried and no call has a time limit of its own.
//
// ConnectRealtime returns at once a RealtimeHandler whose websocket opens in the background; its upgrade
// carries the ID token too.
class Wispen {
public:
    // The host comes from the setting Constants::HostSetting ("AiServiceHost").
    Wispen(engine::net::IHttpClient& httpClient, engine::net::IWebSocketFactory& webSockets,
           IOrvellsFirebaseAuth& auth, const engine::Settings& settings);
    Wispen(engine::net::IHttpClient& httpClient, engine::net::IWebSocketFactory& webSockets,
           IOrvellsFirebaseAuth& auth, Constants constants);
    Wispen(const Wispen&) = delete;
    Wispen& operator=(const Wispen&) = delete;

    engine::Task<std::optional<AiNpcChatResponse>> SendMessage(std::string agentId,
                                                               AiNpcChatRequest chatRequest);
    engine::Task<std::optional<AiNpcChatVariableResponse>> GetChatVariables(std::string agentId,
                                                                            std::string conversationId);
    engine::Task<std::optional<AiNpcChatVariableResponse>>
    SetChatVariables(std::string agentId, AiNpcChatSetVariableRequest chatRequest);
    engine::Task<std::optional<AiMemoryRequest>> FetchMemories(std::string agentId, std::string userId);

    // The input stream may be absent; nothing is streamed then.
    std::shared_ptr<RealtimeHandler>
    ConnectRealtime(std::string agentId, std::optional<RealtimeHandler::AudioStream> inputAudioStream,
                    RealtimeConfig config);
    std::shared_ptr<RealtimeHandler>
    ConnectRealtime(std::string agentId, RealtimeHandler::ClipStream inputAudioStream, RealtimeConfig config);

    const Constants& GetConstants() const { return _constants; }

private:
    engine::net::IWebSocketFactory& _webSockets;
    Constants _constants;
    AiServiceTransport _transport;
    ChatEndpoint _chatEndpoint;
    MemoryEndpoint _memoryEndpoint;
};

} // namespace game
