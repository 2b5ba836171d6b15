#pragma once

#include "game/Tutorial/TutorialStepFollower.h"

namespace game {

// The dark blocking layer: shown while the current step asks for it and shows.
class TutorialTooltipBlockingFade final : public TutorialStepFollower {
public:
    engine::scene::Handle<engine::scene::GameObject> _view;

    void OnInjected() override;

protected:
    void Refresh() override;
};

} // namespace game
