/*
 * Fetches InitData with a GET that has no body and lets a parse failure reach the caller.
 */
#include "game/Endpoints/GetUserInitDataEndpoint.h"

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"get-user-init-data-v10", "GET", "", true};

// Raise takes effect after both the line and the exception are logged, so the caller need not log
// them again.
constexpr EndpointReplyRule Rule{
    .Empty = {.Outcome = ReplyOutcome::DefaultRecord},
    .Null = {.Outcome = ReplyOutcome::DefaultRecord},
    .Unparsable = {.Outcome = ReplyOutcome::Raise,
                   .ErrorLine = "An error occurred trying to parse InitData",
                   .LogException = true},
};

} // namespace

GetUserInitDataEndpoint::GetUserInitDataEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<InitData>> GetUserInitDataEndpoint::GetInitData() {
    return SendForRecordAsync<InitData>(Rule);
}

} // namespace game
