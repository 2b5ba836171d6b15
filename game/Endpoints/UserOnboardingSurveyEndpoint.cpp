/*
 * Writes the answers as one JSON object and posts it.
 */
#include "game/Endpoints/UserOnboardingSurveyEndpoint.h"

#include "engine/json/JsonCodec.h"

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"user-onboarding-survey", "POST", "", false};

} // namespace

UserOnboardingSurveyEndpoint::UserOnboardingSurveyEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<>>
UserOnboardingSurveyEndpoint::SetSurveyResult(engine::json::OrderedMap<std::string, std::string> choices) {
    co_await SendAsync(engine::json::Write(choices));
    // Reached only when the send did not throw, so a failed send surfaces as an exception from the
    // task and not as a failed result.
    co_return EndpointResult<>::Success();
}

} // namespace game
