/*
 * Walks through the slides with one index, which starts at -1, is set to 0 by TryStartOnboarding
 * and is raised by ContinuePressed. While it lies outside the list, presses and status updates
 * have no effect. Slides report changes through their status event, and RefreshButton then asks
 * the current slide whether Continue may show. The flag for the finished first part keeps a later
 * enabling from starting over.
 */
#include "game/UI/UserOnboarding/UserOnboardingSlideController.h"

#include "engine/di/Container.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "game/UI/UserOnboarding/UserOnboardingServices.h"
#include "game/UserData/InitDataProvider.h"

namespace game {

void UserOnboardingSlideController::SetOnboardingSlides(const std::vector<UserOnboardingSlide*>& slides) {
    _onboardingSlides.assign(slides.begin(), slides.end());
}

void UserOnboardingSlideController::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
    _userOnboardingServices = injector.Resolve<UserOnboardingServices>();
    // May be null, unlike the others; TryStartOnboarding then does not start the survey.
    _initDataProvider = injector.TryResolve<InitDataProvider>();
    _gameScreenHelper = injector.Resolve<GameScreenHelper>();
}

void UserOnboardingSlideController::OnInjected() {
    for (const auto& handle : _onboardingSlides) {
        if (UserOnboardingSlide* slide = handle.Get()) {
            _statusUpdated.push_back(slide->CanGoNextStatusUpdatedEvent().Subscribe(
                this, &UserOnboardingSlideController::OnCanGoNextStatusUpdated));
        }
    }
    // Hidden here because RefreshButton leaves the button untouched until the survey starts.
    if (engine::scene::GameObject* button = _buttonView.Get()) {
        button->SetActive(false);
    }
    TryStartOnboarding();
}

void UserOnboardingSlideController::OnEnable() {
    TryStartOnboarding();
}

void UserOnboardingSlideController::TryStartOnboarding() {
    // The null test also covers an enabling that comes before injection.
    if (!_initDataProvider || _onboardedOnce) {
        return;
    }
    const auto& initData = _initDataProvider->InitData();
    if (initData && initData->IsOnboardingComplete) {
        return;
    }
    // This can be a restart from a later slide, so every slide is hidden before the first is
    // shown.
    for (const auto& handle : _onboardingSlides) {
        if (UserOnboardingSlide* slide = handle.Get()) {
            slide->Hide();
        }
    }
    _currentIndex = 0;
    if (IsIndexInSlides(0)) {
        if (UserOnboardingSlide* first = _onboardingSlides[0].Get()) {
            first->Show();
        }
    }
    RefreshButton();
}

void UserOnboardingSlideController::ContinuePressed() {
    if (!IsIndexInSlides(_currentIndex)) {
        return; // the survey has ended
    }
    UserOnboardingSlide* current = _onboardingSlides[_currentIndex].Get();
    if (!current || !current->CanGoNext()) {
        return;
    }
    current->Hide();
    ++_currentIndex;
    // With a start index of 3, leaving slide 2 opens the selection. An index of 0 never matches,
    // since the value is at least 1 here.
    if (_currentIndex == _postNpcSelectionStartIndex && !_onboardedOnce) {
        // Set before the screen changes, so that enabling this object again keeps the current
        // slide.
        _onboardedOnce = true;
        _gameScreenController->ShowGameScreen(_gameScreenHelper->GetEarlyOnboardingCompletedGameScreen());
    }
    // With five slides, leaving slide 4 makes the index 5 and saves. It stays there, so another
    // press returns at the top without saving again.
    if (_currentIndex >= static_cast<int>(_onboardingSlides.size())) {
        _userOnboardingServices->SaveOnboardingChoices(_onboardingSlides);
        _gameScreenController->ShowGameScreen(_gameScreenHelper->GetOnboardingCompletedGameScreen());
        return;
    }
    // After the companion selection was asked for, the survey waits here for the player's return.
    if (UserOnboardingSlide* next = _onboardingSlides[_currentIndex].Get()) {
        next->Show();
    }
    RefreshButton();
}

bool UserOnboardingSlideController::IsIndexInSlides(int index) const {
    return index >= 0 && index < static_cast<int>(_onboardingSlides.size());
}

void UserOnboardingSlideController::OnCanGoNextStatusUpdated(UserOnboardingSlide*, const engine::EmptyArgs&) {
    RefreshButton();
}

void UserOnboardingSlideController::RefreshButton() {
    engine::scene::GameObject* button = _buttonView.Get();
    if (!button || !IsIndexInSlides(_currentIndex)) {
        return;
    }
    const UserOnboardingSlide* current = _onboardingSlides[_currentIndex].Get();
    // A slide that no longer exists hides the button.
    button->SetActive(current && current->CanGoNext());
}

} // namespace game
