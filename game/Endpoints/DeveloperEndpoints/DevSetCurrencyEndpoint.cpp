/*
 * Packs a currency change into a JSON body and sends it through the shared backend base class,
 * which reads the reply as a boolean.
 */
#include "game/Endpoints/DeveloperEndpoints/DevSetCurrencyEndpoint.h"

#include "engine/json/JsonCodec.h"
#include "game/Endpoints/DeveloperEndpoints/DevCurrencyData.h"

#include <utility>

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"dev-set-currency", "POST", "", true};

} // namespace

DevSetCurrencyEndpoint::DevSetCurrencyEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<bool>> DevSetCurrencyEndpoint::SetCurrency(CurrencyType type, int amount,
                                                                       std::string password) {
    // The amount is not checked here, so 50 is written as 50 and a negative number goes out
    // unchanged.
    return SendForBoolAsync(engine::json::Write(DevCurrencyData(type, amount, std::move(password))));
}

} // namespace game
