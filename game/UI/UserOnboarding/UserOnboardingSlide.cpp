/*
 * Show and Hide switch the view's active state and do nothing when there is no view.
 */
#include "game/UI/UserOnboarding/UserOnboardingSlide.h"

namespace game {

void UserOnboardingSlide::Show() {
    if (engine::scene::GameObject* view = _view.Get()) {
        view->SetActive(true);
    }
}

void UserOnboardingSlide::Hide() {
    if (engine::scene::GameObject* view = _view.Get()) {
        view->SetActive(false);
    }
}

} // namespace game
