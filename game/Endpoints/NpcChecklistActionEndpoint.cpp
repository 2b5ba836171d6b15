/*
 * Posts a care action as JSON and reads the companion's checklist from the reply. The action enum
 * is turned into text first, and the reply rule then decides between a result, a failure and an
 * exception.
 */
#include "game/Endpoints/NpcChecklistActionEndpoint.h"

#include "engine/json/JsonCodec.h"
#include "game/Endpoints/Models/NpcChecklistActionRequest.h"

#include <utility>

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"npc-checklist-action-v5", "POST", "", true};

// Empty and null return a failed result, while unparsable text throws, so callers must handle
// both.
constexpr EndpointReplyRule Rule{
    .Empty = {.Outcome = ReplyOutcome::Fail, .ErrorLine = "The care action reply held no checklist"},
    .Null = {.Outcome = ReplyOutcome::Fail, .ErrorLine = "The care action reply held no checklist"},
    .Unparsable = {.Outcome = ReplyOutcome::Raise, .LogException = true},
};

} // namespace

NpcChecklistActionEndpoint::NpcChecklistActionEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<EndpointResult<NpcChecklist>>
NpcChecklistActionEndpoint::TryChecklistAction(std::string npcId, NpcChecklistAction npcChecklistAction,
                                               std::optional<std::string> extraInfo) {
    NpcChecklistActionRequest request{std::move(npcId), GetActionRequestString(npcChecklistAction),
                                      std::move(extraInfo)};
    // The body is a finished string before the task is returned, so the local request may go out
    // of scope.
    return SendForRecordAsync<NpcChecklist>(Rule, engine::json::Write(request));
}

std::string NpcChecklistActionEndpoint::GetActionRequestString(NpcChecklistAction action) {
    if (auto name = engine::json::EnumName(action)) {
        return std::string(*name);
    }
    // For example, if 42 has no name, it is sent as "42".
    return std::to_string(static_cast<int>(action));
}

} // namespace game
