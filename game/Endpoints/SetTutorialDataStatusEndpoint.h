#pragma once

#include "engine/async/Task.h"
#include "game/Endpoints/EndpointResult.h"
#include "game/Endpoints/Helpers/BackendEndpoint.h"
#include "game/Tutorial/TutorialStatusData.h"

namespace game {

// Saves the tutorial progress ("set-tutorial-status").
class SetTutorialDataStatusEndpoint final : public BackendEndpoint {
public:
    explicit SetTutorialDataStatusEndpoint(EndpointRequestSender& sender);

    // The reply is not read.
    engine::Task<void> SetTutorialDataStatus(TutorialStatusData tutorialStatusData);
};

} // namespace game
