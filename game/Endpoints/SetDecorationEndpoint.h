#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"
#include "game/WorldVisuals/Decorations/DecorationLocationData.h"

#include <string>

namespace game {

// Saves one decoration slot's choice ("set-decoration-v1").
class SetDecorationEndpoint final : public BackendEndpoint {
public:
    explicit SetDecorationEndpoint(EndpointRequestSender& sender);

    // The reply is ignored.
    engine::Task<EndpointResult<>> SetDecorationData(std::string decorationLocationId,
                                                     DecorationLocationData decorationLocationData);
};

} // namespace game
