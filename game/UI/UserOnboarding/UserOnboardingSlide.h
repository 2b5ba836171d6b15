#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <optional>
#include <string>

namespace game {

// One slide of the onboarding survey: its name (the key of its answer, and its title), the object shown
// for it, and whether the player may go on.
class UserOnboardingSlide : public engine::scene::Component {
public:
    using StatusEvent = engine::Event<engine::EmptyArgs, UserOnboardingSlide>;

    // Editor values.
    void SetSlideName(std::string slideName) { _slideName = std::move(slideName); }
    void SetView(engine::scene::GameObject* view) { _view = view; }

    const std::string& GetSlideTitle() const { return _slideName; }

    // Activates or deactivates the slide's object.
    void Show();
    void Hide();

    // The answer text; none for a slide that asks nothing.
    virtual std::optional<std::string> GetUserSelectionString() const = 0;
    virtual bool CanGoNext() const = 0;

    // Raised when CanGoNext may have changed.
    StatusEvent& CanGoNextStatusUpdatedEvent() { return _canGoNextStatusUpdatedEvent; }

protected:
    void RaiseCanGoNextStatusUpdated() { _canGoNextStatusUpdatedEvent.Raise(this); }

private:
    std::string _slideName;
    engine::scene::Handle<engine::scene::GameObject> _view;
    StatusEvent _canGoNextStatusUpdatedEvent;
};

} // namespace game
