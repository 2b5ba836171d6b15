/*
 * Posts the invite id as the bare body, without JSON quotes, and returns the reply as the base
 * class reads it into a bool.
 */
#include "game/Endpoints/SetSocialDataEndpoint.h"

#include <utility>

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"set-social-data", "POST", "", true};

} // namespace

SetSocialDataEndpoint::SetSocialDataEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<bool>> SetSocialDataEndpoint::SendFriendRequest(std::string inviteId) {
    return SendForBoolAsync(std::move(inviteId));
}

} // namespace game
