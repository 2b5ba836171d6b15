#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Tutorial/TutorialController.h"
#include "game/Tutorial/TutorialTooltipLocationProvider.h"

namespace game {

class TutorialTooltipView;
class TutorialTooltipViewProvider;

// Base of the views that follow the current step: they refresh on every step update (taking its step
// as current), on the tooltip view's visibility change and on any location registration.
class TutorialStepFollower : public engine::scene::Component {
public:
    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;

protected:
    virtual void Refresh() = 0;

    TutorialStepBase* CurrentStep() const { return _currentStep.Get(); }
    TutorialTooltipLocationProvider& Locations() const { return *_tooltipLocationProvider; }

private:
    void ListenToTooltipView();

    TutorialController* _tutorialController = nullptr;
    TutorialTooltipViewProvider* _tooltipViewProvider = nullptr;
    TutorialTooltipLocationProvider* _tooltipLocationProvider = nullptr;
    engine::scene::Handle<TutorialStepBase> _currentStep;
    engine::scene::Handle<TutorialTooltipView> _listenedView;
    TutorialController::ControllerEvent<TutorialStepUpdatedArgs>::ScopedConnection _stepUpdated;
    TutorialTooltipLocationProvider::RegisteredEvent::ScopedConnection _locationRegistered;
    engine::Event<bool, TutorialTooltipView>::ScopedConnection _visibilityUpdated;
};

} // namespace game
