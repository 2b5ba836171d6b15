/*
 * Posts the item id as the raw request body, without JSON quoting, and reads the reply as a bare
 * boolean.
 */
#include "game/Endpoints/GiftingEndpoint.h"

#include <utility>

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"send-gift", "POST", "", true};

} // namespace

GiftingEndpoint::GiftingEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<bool>> GiftingEndpoint::SendGift(std::string itemId) {
    return SendForBoolAsync(std::move(itemId));
}

} // namespace game
