/*
 * Posts the companion's id as the bare request body, with no JSON around it, and lets the base
 * class turn the reply into a happiness record.
 */
#include "game/Endpoints/SetNpcHappinessEndpoint.h"

#include <utility>

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"set-npc-happiness-v3", "POST", "text/plain", true};

// With this rule an empty or null reply still gives the caller a usable record.
constexpr EndpointReplyRule Rule{
    .Empty = {.Outcome = ReplyOutcome::DefaultRecord},
    .Null = {.Outcome = ReplyOutcome::DefaultRecord},
    .Unparsable = {.Outcome = ReplyOutcome::Raise, .LogException = true},
};

} // namespace

SetNpcHappinessEndpoint::SetNpcHappinessEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<NpcHappinessData>>
SetNpcHappinessEndpoint::UpdateHappinessLevel(std::string npcId) {
    return SendForRecordAsync<NpcHappinessData>(Rule, std::move(npcId));
}

} // namespace game
