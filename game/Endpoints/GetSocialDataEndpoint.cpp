/*
 * Fetches SocialData with a GET that has no body; failed exchanges throw, while unusable replies
 * end as a success with a default record.
 */
#include "game/Endpoints/GetSocialDataEndpoint.h"

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"get-social-data", "GET", "", true};

// Empty and null give the same record, but only the empty reply logs a line.
constexpr EndpointReplyRule Rule{
    .Empty = {.Outcome = ReplyOutcome::DefaultRecord, .ErrorLine = "Failed to fetch Social Data!"},
    .Null = {.Outcome = ReplyOutcome::DefaultRecord},
    .Unparsable = {.Outcome = ReplyOutcome::DefaultRecord,
                   .ErrorLine = "An error occurred trying to parse Social Data, returning default",
                   .LogException = true},
};

} // namespace

GetSocialDataEndpoint::GetSocialDataEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<SocialData>> GetSocialDataEndpoint::GetFriends() {
    return SendForRecordAsync<SocialData>(Rule);
}

} // namespace game
