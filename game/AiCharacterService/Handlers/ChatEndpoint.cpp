/*
 * Builds and runs the chat and variables calls for an agent. Messages and variable writes go out
 * as JSON POSTs, variable reads as a GET. The transport adds the authorization and throws on
 * failure, so the code after each await only sees the body of a successful reply. Transport and
 * constants are held by reference and must outlive running calls.
 */
#include "game/AiCharacterService/Handlers/ChatEndpoint.h"

#include "engine/log/Log.h"

#include <utility>

namespace game {

namespace {

engine::net::HttpRequest JsonPost(std::string url, std::string json) {
    // Logged first, because the string is moved into the body below. Variable writes pass here as
    // well, under the same text.
    engine::Log::Info("Sending message to AI NPC: {0}", json);
    engine::net::HttpRequest request("POST", std::move(url));
    request.Body = std::move(json);
    request.ContentType = "application/json";
    return request;
}

} // namespace

ChatEndpoint::ChatEndpoint(AiServiceTransport& transport, const Constants& constants)
    : _transport(transport), _constants(constants) {}

std::string ChatEndpoint::GetEndpointUrl(std::string_view agentId) const {
    // The id is encoded as one segment, so "a/b" does not add a level to the path.
    return _constants.Address(Protocol) + std::string(EndpointPath) + AiServiceTransport::EncodeId(agentId);
}

engine::net::HttpRequest ChatEndpoint::CreateRequestForMessage(std::string_view agentId,
                                                               const AiNpcChatRequest& request) const {
    return JsonPost(GetEndpointUrl(agentId), engine::json::Write(request));
}

engine::net::HttpRequest
ChatEndpoint::CreateRequestForSetVariables(std::string_view agentId,
                                           const AiNpcChatSetVariableRequest& request) const {
    return JsonPost(GetEndpointUrl(agentId) + std::string(VariablesPath), engine::json::Write(request));
}

// Arguments are taken by value: the coroutine can be suspended after the caller's own strings are
// gone.
engine::Task<std::optional<AiNpcChatResponse>> ChatEndpoint::SendAiNpcMessage(std::string agentId,
                                                                              AiNpcChatRequest chatRequest) {
    std::string body = co_await _transport.SendAsync(CreateRequestForMessage(agentId, chatRequest));
    // Logged before parsing, so a body that makes ReadReply throw is still in the log.
    engine::Log::Info("Recieved response from AI NPC: {0}", body);
    co_return AiServiceTransport::ReadReply<AiNpcChatResponse>(body);
}

engine::Task<std::optional<AiNpcChatVariableResponse>>
ChatEndpoint::GetChatVariables(std::string agentId, std::string conversationId) {
    // The conversation id is encoded too; otherwise an "&" in it would start another query
    // parameter.
    engine::net::HttpRequest request("GET",
                                     GetEndpointUrl(agentId) + std::string(VariablesPath) +
                                         "?conversationId=" + AiServiceTransport::EncodeId(conversationId));
    co_return co_await SendForVariables(std::move(request));
}

engine::Task<std::optional<AiNpcChatVariableResponse>>
ChatEndpoint::SetChatVariables(std::string agentId, AiNpcChatSetVariableRequest chatRequest) {
    co_return co_await SendForVariables(CreateRequestForSetVariables(agentId, chatRequest));
}

// Shared end of the variables read and write, as both replies have the same record. An empty body
// gives nothing, while a record without variables makes the reader throw.
engine::Task<std::optional<AiNpcChatVariableResponse>>
ChatEndpoint::SendForVariables(engine::net::HttpRequest request) {
    std::string body = co_await _transport.SendAsync(std::move(request));
    engine::Log::Info("Recieved response from AI NPC: {0}", body);
    co_return AiServiceTransport::ReadReply<AiNpcChatVariableResponse>(body);
}

} // namespace game
