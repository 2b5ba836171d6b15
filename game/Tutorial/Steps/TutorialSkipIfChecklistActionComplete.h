#pragma once

#include "game/NpcInfo/Checklist/NpcChecklistAction.h"
#include "game/Tutorial/TutorialSkipCondition.h"

namespace game {

class CaringProvider;

// True when the current checklist's task for the action is done.
class TutorialSkipIfChecklistActionComplete final : public TutorialSkipCondition {
public:
    NpcChecklistAction _npcChecklistAction = NpcChecklistAction::Feed;

    void Inject(engine::di::Injector& injector) override;
    bool CanSkipStep() override;

private:
    CaringProvider* _caringProvider = nullptr;
};

} // namespace game
