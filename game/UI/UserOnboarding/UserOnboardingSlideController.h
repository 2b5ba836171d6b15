#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/UI/UserOnboarding/UserOnboardingSlide.h"

#include <vector>

namespace game {

class GameScreenController;
class GameScreenHelper;
class InitDataProvider;
class UserOnboardingServices;

// The onboarding survey: one slide at a time, Continue showing while the current slide can go on. The
// survey runs in two parts: reaching the slide at the post-selection index the first time opens the
// companion selection (which cannot be skipped), and the survey waits at that slide for the player's
// return; after the last slide the answers are saved and the chat follows.
//
// It starts (slide 0) when injected or enabled unless its first part is done or the player's data says
// the survey is complete; missing player data counts as a survey not done. Until it starts, Continue and
// the slides' updates do nothing.
class UserOnboardingSlideController : public engine::scene::Component {
public:
    // Editor values.
    void SetOnboardingSlides(const std::vector<UserOnboardingSlide*>& slides);
    void SetButtonView(engine::scene::GameObject* buttonView) { _buttonView = buttonView; }
    void SetPostNpcSelectionStartIndex(int index) { _postNpcSelectionStartIndex = index; }

    // Bound to the continue button.
    void ContinuePressed();

    int GetCurrentIndex() const { return _currentIndex; }
    bool IsOnboardedOnce() const { return _onboardedOnce; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;

private:
    void TryStartOnboarding();
    bool IsIndexInSlides(int index) const;
    void OnCanGoNextStatusUpdated(UserOnboardingSlide*, const engine::EmptyArgs&);
    void RefreshButton();

    GameScreenController* _gameScreenController = nullptr;
    UserOnboardingServices* _userOnboardingServices = nullptr;
    InitDataProvider* _initDataProvider = nullptr;
    GameScreenHelper* _gameScreenHelper = nullptr;
    std::vector<engine::scene::Handle<UserOnboardingSlide>> _onboardingSlides;
    engine::scene::Handle<engine::scene::GameObject> _buttonView;
    int _postNpcSelectionStartIndex = 0;
    int _currentIndex = -1; // outside the slides until the survey starts
    bool _onboardedOnce = false;
    std::vector<UserOnboardingSlide::StatusEvent::ScopedConnection> _statusUpdated;
};

} // namespace game
