#pragma once

#include "engine/events/Event.h"
#include "game/Tutorial/TutorialStepBase.h"

namespace game {

// Completes when the tooltip is pressed.
class TutorialStepTooltipClicked final : public TutorialStepBase {
protected:
    void TutorialStepStartedInternal() override;
    void TutorialStepFinishedInternal() override;

private:
    engine::Event<engine::EmptyArgs, TutorialTooltipView>::ScopedConnection _connection;
};

} // namespace game
