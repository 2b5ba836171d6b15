/*
 * Posts the name as the bare body, without JSON quotes.
 */
#include "game/Endpoints/SetUserNameEndpoint.h"

#include <utility>

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"set-user-name", "POST", "text/plain", false};

} // namespace

SetUserNameEndpoint::SetUserNameEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<>> SetUserNameEndpoint::SetUserName(std::string userName) {
    co_await SendAsync(std::move(userName));
    // Success means only that the send ended without an exception; nothing the backend answered is
    // looked at.
    co_return EndpointResult<>::Success();
}

} // namespace game
