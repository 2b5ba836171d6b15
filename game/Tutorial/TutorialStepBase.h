#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Tutorial/TutorialTooltipLocationType.h"

#include <string>
#include <vector>

namespace game {

class TutorialSkipCondition;
class TutorialTooltipLocationBase;
class TutorialTooltipLocationProvider;
class TutorialTooltipView;
class TutorialTooltipViewProvider;

struct TutorialVisibilityArgs {
    bool IsVisible = false;
};

// One step of a tutorial. A step kind waits for one thing the player does and then completes
// (OnTutorialStepCompleted), which moves the tutorial on.
class TutorialStepBase : public engine::scene::Component {
public:
    template <class TArgs> using StepEvent = engine::Event<TArgs, TutorialStepBase>;

    // Id by which other objects refer to the step (may be empty).
    std::string OptionalStepId;
    bool ShowOccluder = false;
    bool ShowCursor = false;
    bool HideTooltipView = false;
    game::TutorialTooltipLocationType TutorialTooltipLocationType = game::TutorialTooltipLocationType::None;
    std::string TooltipText;
    // Starting this step does not save progress.
    bool SkipRecoveryFromStep = false;
    std::vector<engine::scene::Handle<TutorialSkipCondition>> TutorialSkipConditions;

    void Inject(engine::di::Injector& injector) override;

    // Called by the controller.
    void TutorialStepStarted();
    void TutorialStepFinished();

    bool IsTutorialActive() const { return _isTutorialActive; }
    // Active, with a location type other than None that is registered, (when the tooltip is considered)
    // with the tooltip view enabled, and then the kind's own answer.
    bool ShouldBeVisible(bool considerTooltip) const;

    StepEvent<engine::EmptyArgs>& TutorialStepCompletedEvent() { return _tutorialStepCompletedEvent; }
    StepEvent<TutorialVisibilityArgs>& TutorialVisibilityUpdatedEvent() {
        return _tutorialVisibilityUpdatedEvent;
    }

protected:
    virtual void TutorialStepStartedInternal() {}
    virtual void TutorialStepFinishedInternal() {}
    virtual bool IsTutorialVisibleInternal() const { return true; }

    // A step kind completes with this.
    void OnTutorialStepCompleted();

    TutorialTooltipLocationProvider& TooltipLocationProvider() const { return *_tooltipLocationProvider; }
    TutorialTooltipViewProvider& TooltipViewProvider() const { return *_tooltipViewProvider; }

private:
    void OnLocationRegistered(TutorialTooltipLocationProvider* sender, const engine::EmptyArgs& args);
    void OnTooltipVisibilityUpdated(TutorialTooltipView* sender, const bool& visible);
    void OnVisibilityChanged();
    void RefreshHighlight();

    TutorialTooltipLocationProvider* _tooltipLocationProvider = nullptr;
    TutorialTooltipViewProvider* _tooltipViewProvider = nullptr;
    engine::scene::Handle<TutorialTooltipView> _subscribedTooltipView;
    bool _isTutorialActive = false;
    StepEvent<engine::EmptyArgs> _tutorialStepCompletedEvent;
    StepEvent<TutorialVisibilityArgs> _tutorialVisibilityUpdatedEvent;
};

} // namespace game
