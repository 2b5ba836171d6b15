/*
 * Steps through a list of slide objects by activating one and deactivating the others, then opens
 * the sign-in screen. OnInjected shifts the bottom-anchored elements once, while OnEnable rewinds
 * to the first slide every time. Slides and elements are held through handles, and one whose
 * object is gone is skipped.
 */
#include "game/StartupOnboarding/UserInitialOnboardingView.h"

#include "engine/di/Container.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/UserAuthenticationGameScreen.h"

namespace game {

void UserInitialOnboardingView::SetSlides(const std::vector<engine::scene::GameObject*>& slides) {
    _slides.assign(slides.begin(), slides.end());
}

void UserInitialOnboardingView::SetBottomAnchoredSafeAreaElements(
    const std::vector<engine::ui::RectTransform*>& elements) {
    _bottomAnchoredSafeAreaElements.assign(elements.begin(), elements.end());
}

void UserInitialOnboardingView::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
}

void UserInitialOnboardingView::OnInjected() {
    const float bottomInset = engine::platform::Platform::Current().GetScreen().SafeArea().Y;
    for (const auto& element : _bottomAnchoredSafeAreaElements) {
        if (engine::ui::RectTransform* rect = element.Get()) {
            glm::vec2 position = rect->GetAnchoredPosition();
            // Adds to the current position, so running this twice would raise the elements twice:
            // from y 20 with an inset of 34, first 54, then 88.
            position.y += bottomInset;
            rect->SetAnchoredPosition(position);
        }
    }
}

void UserInitialOnboardingView::OnEnable() {
    _currentSlide = 0;
    ShowOnly(_currentSlide);
}

void UserInitialOnboardingView::Continue() {
    // With three slides the index goes 0, 1, 2; the next call makes it 3 and opens the sign-in
    // screen, leaving the last slide active.
    ++_currentSlide;
    if (_currentSlide < static_cast<int>(_slides.size())) {
        ShowOnly(_currentSlide);
        return;
    }
    _gameScreenController->ShowGameScreen<UserAuthenticationGameScreen>();
}

void UserInitialOnboardingView::ShowOnly(int slide) {
    for (int i = 0; i < static_cast<int>(_slides.size()); ++i) {
        if (engine::scene::GameObject* object = _slides[i].Get()) {
            object->SetActive(i == slide);
        }
    }
}

} // namespace game
