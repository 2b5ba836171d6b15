/*
 * Forwards requests to the registered view through a handle, so nothing is shown when that view is
 * not alive.
 */
#include "game/UI/Decorations/DecorationEditController.h"

#include "game/UI/Decorations/DecorationEditViewController.h"

namespace game {

void DecorationEditController::RegisterViewController(DecorationEditViewController& viewController) {
    _viewController = &viewController;
}

void DecorationEditController::Show() {
    if (DecorationEditViewController* view = _viewController.Get()) {
        view->ShowDefault();
    }
}

void DecorationEditController::Hide() {}

void DecorationEditController::DecorationLocationSelected(const std::string& decorationLocationId) {
    // Stored before the view is looked up, so the id is remembered even if no view exists or the
    // view does not open the slot.
    _lastSelectedLocationId = decorationLocationId;
    if (DecorationEditViewController* view = _viewController.Get()) {
        view->ShowLocation(decorationLocationId);
    }
}

} // namespace game
