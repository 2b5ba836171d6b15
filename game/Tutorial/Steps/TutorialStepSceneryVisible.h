#pragma once

#include "game/Tutorial/Steps/TutorialEventStepBase.h"
#include "game/WorldVisuals/Scenery/SceneryLoader.h"

namespace game {

// Completes at once when the room already shows _sceneryType; else when a scenery change loads it.
class TutorialStepSceneryVisible final : public TutorialEventStepBase<SceneryLoader, engine::EmptyArgs> {
public:
    SceneryType _sceneryType = SceneryType::Default;

protected:
    ListenedEventType& ListenedEvent(SceneryLoader& service) override {
        return service.SceneryChangedEvent();
    }
    bool Completes(const engine::EmptyArgs& /*args*/) override { return AlreadyReached(); }
    bool AlreadyReached() override { return Service().LoadedSceneryType() == _sceneryType; }
};

} // namespace game
