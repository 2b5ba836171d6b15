/*
 * Posts the companion's id as plain text, not as a JSON string, and gives back the bare boolean
 * from the reply.
 */
#include "game/Endpoints/NpcCureActionEndpoint.h"

#include <utility>

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"cure-action-v3", "POST", "text/plain", true};

} // namespace

NpcCureActionEndpoint::NpcCureActionEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<bool>> NpcCureActionEndpoint::Cure(std::string npcId) {
    return SendForBoolAsync(std::move(npcId));
}

} // namespace game
