/*
 * Posts the NPC data collection as JSON, under a condition the caller may supply.
 */
#include "game/Endpoints/SetNpcDataEndpoint.h"

#include "engine/json/JsonCodec.h"

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"set-npc-data", "POST", "application/json", false};

} // namespace

SetNpcDataEndpoint::SetNpcDataEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<>> SetNpcDataEndpoint::SetNpcData(NpcDataCollectionOld dataCollectionOld,
                                                              std::function<bool()> sendOnlyIf) {
    // Written before the request is built, so sendOnlyIf is asked later, about a body that is
    // already fixed.
    std::string body = engine::json::Write(dataCollectionOld);
    co_await SendAsync(std::move(body), std::move(sendOnlyIf));
    co_return EndpointResult<>::Success();
}

} // namespace game
