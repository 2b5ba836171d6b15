/*
 * Sends a POST with no body and reads the reply as a bare boolean, so an empty reply throws.
 */
#include "game/Endpoints/SetDailyRewardsEndpoint.h"

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"daily-rewards-v2", "POST", "", true};

} // namespace

SetDailyRewardsEndpoint::SetDailyRewardsEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<bool>> SetDailyRewardsEndpoint::SetDailyReward() {
    return SendForBoolAsync();
}

} // namespace game
