/*
 * Sends the ad reward call through the shared backend base class and turns the reply into a result
 * with a record.
 */
#include "game/Endpoints/AdRewardEndpoint.h"

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"ad-rewards-v2", "POST", "", true};

// All three cases fail, but only an unparsable reply also asks for its exception to be logged.
constexpr EndpointReplyRule Rule{
    .Empty = {.Outcome = ReplyOutcome::Fail},
    .Null = {.Outcome = ReplyOutcome::Fail},
    .Unparsable = {.Outcome = ReplyOutcome::Fail, .LogException = true},
};

} // namespace

AdRewardEndpoint::AdRewardEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<AdResponseData>> AdRewardEndpoint::TryGetReward() {
    return SendForRecordAsync<AdResponseData>(Rule);
}

} // namespace game
