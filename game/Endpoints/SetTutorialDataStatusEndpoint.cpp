/*
 * Writes the tutorial status as JSON and posts it, finishing when the send does; an exception from
 * the send reaches whoever awaits the returned task.
 */
#include "game/Endpoints/SetTutorialDataStatusEndpoint.h"

#include "engine/json/JsonCodec.h"

namespace game {
namespace {

constexpr EndpointDefinition FunctionDefinition{"set-tutorial-status", "POST", "", false};

} // namespace

SetTutorialDataStatusEndpoint::SetTutorialDataStatusEndpoint(EndpointRequestSender& sender)
    : BackendEndpoint(sender, FunctionDefinition) {}

engine::Task<void>
SetTutorialDataStatusEndpoint::SetTutorialDataStatus(TutorialStatusData tutorialStatusData) {
    co_await SendAsync(engine::json::Write(tutorialStatusData));
}

} // namespace game
