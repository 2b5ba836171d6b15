/*
 * Posts the two ids as JSON and reduces the reply record to a plain boolean for the caller.
 */
#include "game/Endpoints/NpcUnlockEndpoint.h"

#include "engine/json/JsonCodec.h"
#include "game/Endpoints/Models/NpcUnlockRequest.h"
#include "game/Endpoints/Models/NpcUnlockResult.h"

#include <utility>

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"unlock-npc", "POST", "", true};

// The default record has UnlockSuccessful false, so each of these cases reads as a refusal.
constexpr EndpointReplyRule Rule{
    .Empty = {.Outcome = ReplyOutcome::DefaultRecord},
    .Null = {.Outcome = ReplyOutcome::DefaultRecord},
    .Unparsable = {.Outcome = ReplyOutcome::DefaultRecord, .LogException = true},
};

} // namespace

NpcUnlockEndpoint::NpcUnlockEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<bool>> NpcUnlockEndpoint::TryUnlock(std::string productId,
                                                                std::string unlockableId) {
    NpcUnlockRequest request{std::move(productId), std::move(unlockableId)};
    EndpointResult<NpcUnlockResult> reply =
        co_await SendForRecordAsync<NpcUnlockResult>(Rule, engine::json::Write(request));
    // Success means only that the exchange completed; a refused unlock is Success(false). Result
    // is tested first because it must hold a record before the flag can be read.
    co_return EndpointResult<bool>::Success(reply.Result && reply.Result->UnlockSuccessful);
}

} // namespace game
