#pragma once

#include "engine/async/Task.h"
#include "engine/json/Json.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"

#include <string>

namespace game {

// Saves the onboarding survey's answers ("user-onboarding-survey").
class UserOnboardingSurveyEndpoint final : public BackendEndpoint {
public:
    explicit UserOnboardingSurveyEndpoint(EndpointRequestSender& sender);

    // One JSON member per entry, in the map's order. The reply is not read.
    engine::Task<EndpointResult<>>
    SetSurveyResult(engine::json::OrderedMap<std::string, std::string> choices);
};

} // namespace game
