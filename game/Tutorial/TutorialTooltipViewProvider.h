#pragma once

#include "engine/scene/Handle.h"

namespace game {

class TutorialTooltipView;

// Holds the one tooltip box.
class TutorialTooltipViewProvider {
public:
    void RegisterTooltip(game::TutorialTooltipView& view);
    // The held view, or nullptr when none is registered or it is gone.
    game::TutorialTooltipView* TutorialTooltipView() const;

private:
    engine::scene::Handle<game::TutorialTooltipView> _view;
};

} // namespace game
