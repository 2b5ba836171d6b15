/*
 * Posts a shop category and returns the refreshed rotation state, or a failed result when the
 * reply holds no readable record.
 */
#include "game/Endpoints/UpdateShopCatalogueEndpoint.h"

#include "engine/json/JsonCodec.h"

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"update-shop-catalogue-v2", "POST", "", true};

constexpr EndpointReplyRule Rule{
    .Empty = {.Outcome = ReplyOutcome::Fail},
    .Null = {.Outcome = ReplyOutcome::Fail},
    .Unparsable = {.Outcome = ReplyOutcome::Fail,
                   .ErrorLine = "Failed to parse response: ",
                   .AppendMessage = true},
};

} // namespace

UpdateShopCatalogueEndpoint::UpdateShopCatalogueEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<ShopRefreshData>>
UpdateShopCatalogueEndpoint::UpdateShopCatalogue(std::string category) {
    // The category goes out as a JSON string, so its quotes are part of the body: a category abc
    // is sent as "abc", five characters.
    return SendForRecordAsync<ShopRefreshData>(Rule, engine::json::Write(category));
}

} // namespace game
