#pragma once

#include "engine/scene/Handle.h"
#include "game/Tutorial/TutorialSkipCondition.h"

#include <vector>

namespace game {

// True when every listed condition is (an empty list is true); their own targets are not used.
class TutorialSkipConditionAggregate final : public TutorialSkipCondition {
public:
    std::vector<engine::scene::Handle<TutorialSkipCondition>> _conditions;

    bool CanSkipStep() override {
        for (const auto& handle : _conditions) {
            TutorialSkipCondition* condition = handle.Get();
            if (!condition || !condition->CanSkipStep()) {
                return false;
            }
        }
        return true;
    }
};

} // namespace game
