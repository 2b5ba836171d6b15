/*
 * Keeps a handle to the last registered view, so a later registration replaces an earlier one
 * without any check.
 */
#include "game/Tutorial/TutorialTooltipViewProvider.h"

#include "game/Tutorial/TutorialTooltipView.h"

namespace game {

void TutorialTooltipViewProvider::RegisterTooltip(game::TutorialTooltipView& view) {
    _view = engine::scene::Handle<game::TutorialTooltipView>(view);
}

// Inside the class this method hides the type of the same name, hence the game:: qualifier.
game::TutorialTooltipView* TutorialTooltipViewProvider::TutorialTooltipView() const {
    return _view.Get();
}

} // namespace game
