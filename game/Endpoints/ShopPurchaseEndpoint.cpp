/*
 * Wraps the product id in a JSON request, posts it and reduces the reply record to a single yes or
 * no.
 */
#include "game/Endpoints/ShopPurchaseEndpoint.h"

#include "engine/json/JsonCodec.h"
#include "game/Endpoints/Models/ShopPurchaseRequest.h"
#include "game/Endpoints/Models/ShopPurchaseResult.h"

#include <utility>

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"shop-purchasing-v1", "POST", "", true};

// No kind of bad reply raises here: each becomes a default record, which counts as not sold, and
// an unparsable one is logged too.
constexpr EndpointReplyRule Rule{
    .Empty = {.Outcome = ReplyOutcome::DefaultRecord},
    .Null = {.Outcome = ReplyOutcome::DefaultRecord},
    .Unparsable = {.Outcome = ReplyOutcome::DefaultRecord, .LogException = true},
};

} // namespace

ShopPurchaseEndpoint::ShopPurchaseEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<bool>> ShopPurchaseEndpoint::TryPurchase(std::string productId) {
    ShopPurchaseRequest request{std::move(productId)};
    EndpointResult<ShopPurchaseResult> reply =
        co_await SendForRecordAsync<ShopPurchaseResult>(Rule, engine::json::Write(request));
    // The outer result is a success even for a refused purchase, so callers must read the bool.
    // The record is tested before its member is read.
    co_return EndpointResult<bool>::Success(reply.Result && reply.Result->PurchaseSuccessful);
}

} // namespace game
