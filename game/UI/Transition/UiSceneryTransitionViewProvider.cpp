/*
 * Keeps a handle to the last registered view rather than owning it, so a lookup after the view is
 * destroyed ends in an exception, not in a dangling reference.
 */
#include "game/UI/Transition/UiSceneryTransitionViewProvider.h"

#include "game/UI/Transition/UiSceneryTransitionView.h"

#include <stdexcept>

namespace game {

void UiSceneryTransitionViewProvider::RegisterUiSceneryTransitionView(UiSceneryTransitionView& view) {
    _uiSceneryTransitionView = &view;
}

UiSceneryTransitionView& UiSceneryTransitionViewProvider::GetUiSceneryTransitionView() const {
    if (UiSceneryTransitionView* view = _uiSceneryTransitionView.Get()) {
        return *view;
    }
    throw std::logic_error(
        "No UiSceneryTransitionView is registered: the scene needs one scenery cover view");
}

} // namespace game
