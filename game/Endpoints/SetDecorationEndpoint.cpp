/*
 * Posts a slot id and its chosen object and colour as JSON, and reports success once the backend
 * accepts the request.
 */
#include "game/Endpoints/SetDecorationEndpoint.h"

#include "engine/json/JsonCodec.h"
#include "game/Endpoints/Models/SetDecorationRequest.h"

#include <utility>

namespace game {
namespace {

// The final false makes the sender drop the reply text.
constexpr EndpointDefinition FunctionDefinition{"set-decoration-v1", "POST", "", false};

} // namespace

SetDecorationEndpoint::SetDecorationEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<>>
SetDecorationEndpoint::SetDecorationData(std::string decorationLocationId,
                                         DecorationLocationData decorationLocationData) {
    SetDecorationRequest request{std::move(decorationLocationId), decorationLocationData.DecorationObjectId,
                                 decorationLocationData.DecorationColorId};
    co_await SendAsync(engine::json::Write(request));
    // Reached only after a 2xx status; other outcomes throw at the await above.
    co_return EndpointResult<>::Success();
}

} // namespace game
