/*
 * Fetches the ShopCatalogue with a GET that has no body, leaving sending and parsing to the base
 * class.
 */
#include "game/Endpoints/GetShopCatalogueEndpoint.h"

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"get-shop-catalogue", "GET", "", true};

// No ErrorLine is set, so empty and null replies leave no log entry; a parse error reaches the
// exception log.
constexpr EndpointReplyRule Rule{
    .Empty = {.Outcome = ReplyOutcome::DefaultRecord},
    .Null = {.Outcome = ReplyOutcome::DefaultRecord},
    .Unparsable = {.Outcome = ReplyOutcome::DefaultRecord, .LogException = true},
};

} // namespace

GetShopCatalogueEndpoint::GetShopCatalogueEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<ShopCatalogue>> GetShopCatalogueEndpoint::GetShopCatalogue() {
    return SendForRecordAsync<ShopCatalogue>(Rule);
}

} // namespace game
