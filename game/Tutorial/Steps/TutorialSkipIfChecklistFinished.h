#pragma once

#include "game/Tutorial/TutorialSkipCondition.h"

namespace game {

class CaringProvider;

// True when the current checklist has all tasks done.
class TutorialSkipIfChecklistFinished final : public TutorialSkipCondition {
public:
    void Inject(engine::di::Injector& injector) override;
    bool CanSkipStep() override;

private:
    CaringProvider* _caringProvider = nullptr;
};

} // namespace game
