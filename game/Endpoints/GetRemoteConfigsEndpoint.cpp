/*
 * Fetches a Config with a GET that has no body. An unusable reply still comes back as a success
 * holding Config{}, so the result alone does not show whether the values came from the backend.
 */
#include "game/Endpoints/GetRemoteConfigsEndpoint.h"

namespace game {
namespace {

// Needs static storage, because the base class keeps a reference to it.
constexpr EndpointDefinition FunctionDefinition{"get-remote-configs-v3", "GET", "", true};

constexpr EndpointReplyRule Rule{
    .Empty = {.Outcome = ReplyOutcome::DefaultRecord, .ErrorLine = "Failed to get Remote Config Data!"},
    .Null = {.Outcome = ReplyOutcome::DefaultRecord},
    .Unparsable = {.Outcome = ReplyOutcome::DefaultRecord,
                   .ErrorLine = "An error occurred trying to parse Remote Config Data, returning default",
                   .LogException = true},
};

} // namespace

GetRemoteConfigsEndpoint::GetRemoteConfigsEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<Config>> GetRemoteConfigsEndpoint::GetConfigData() {
    return SendForRecordAsync<Config>(Rule);
}

} // namespace game
