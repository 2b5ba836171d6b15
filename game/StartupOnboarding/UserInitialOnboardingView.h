#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine::ui {
class RectTransform;
}

namespace game {

class GameScreenController;

// The intro slides: one slide shows at a time, from the first each time the view is enabled; Continue
// goes to the next slide and, after the last, to the sign-in choice.
class UserInitialOnboardingView : public engine::scene::Component {
public:
    // Editor values.
    void SetSlides(const std::vector<engine::scene::GameObject*>& slides);
    // Raised by the bottom inset of the screen's safe area when the view is made.
    void SetBottomAnchoredSafeAreaElements(const std::vector<engine::ui::RectTransform*>& elements);

    // Bound to the view's button.
    void Continue();

    int GetCurrentSlide() const { return _currentSlide; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;

private:
    void ShowOnly(int slide);

    GameScreenController* _gameScreenController = nullptr;
    std::vector<engine::scene::Handle<engine::scene::GameObject>> _slides;
    std::vector<engine::scene::Handle<engine::ui::RectTransform>> _bottomAnchoredSafeAreaElements;
    int _currentSlide = 0;
};

} // namespace game
