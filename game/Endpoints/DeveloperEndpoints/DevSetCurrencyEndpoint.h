#pragma once

#include "engine/async/Task.h"
#include "game/Currency/CurrencyType.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"

#include <string>

namespace game {

// Adds to a currency balance for testing, guarded by the developer password ("dev-set-currency"; debug
// tools only).
class DevSetCurrencyEndpoint final : public BackendEndpoint {
public:
    explicit DevSetCurrencyEndpoint(EndpointRequestSender& sender);

    // The backend's answer: true when it took the password and changed the balance. A reply other than true
    // or false raises. The password is sent as given and never logged.
    engine::Task<EndpointResult<bool>> SetCurrency(CurrencyType type, int amount, std::string password);
};

} // namespace game
