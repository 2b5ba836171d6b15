#pragma once

#include "game/Tutorial/TutorialStartCondition.h"

namespace game {

// Always startable: whether the tutorial was played is the controller's finished test.
class TutorialNeverPlayedCondition final : public TutorialStartCondition {
public:
    bool IsTutorialStartable() override { return true; }
};

} // namespace game
