/*
 * Posts the companion's id as the bare body, without JSON quotes, and passes on the base class's
 * reading of the reply as a bool.
 */
#include "game/Endpoints/SetNpcLevelRewardsEndpoint.h"

#include <utility>

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"set-level-rewards-v4", "POST", "text/plain", true};

} // namespace

SetNpcLevelRewardsEndpoint::SetNpcLevelRewardsEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<bool>> SetNpcLevelRewardsEndpoint::SetLevelRewards(std::string npcId) {
    return SendForBoolAsync(std::move(npcId));
}

} // namespace game
