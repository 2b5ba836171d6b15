#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Handle.h"
#include "game/Tutorial/TutorialStepBase.h"
#include "game/UserData/InitDataProvider.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class IPreferences;
}
namespace sdk {
class IFacebookSdk;
}

namespace game {

class IMixpanelImplementation;
class IOrvellsFirebaseAuth;
class SetTutorialDataStatusEndpoint;
class TutorialStepsCollection;

struct TutorialStepUpdatedArgs {
    // The current step, or nullptr when no tutorial runs.
    TutorialStepBase* CurrentStep = nullptr;
};

// The tutorials at run time: which one starts and where it resumes, the move from step to step with the
// skip conditions, the saved progress and the analytics events. One tutorial runs at a time.
//
// At each player-data fetch the progress is replaced and the start decision runs: a running tutorial is
// first stopped without finishing its step (nothing is tracked, recorded or saved), the tutorials ended
// this session are forgotten when the signed-in user changed, and the first registered tutorial that is
// startable and not finished starts at its stored index + 1. Progress that arrives before the tutorials
// are registered is kept and the decision runs at registration.
class TutorialController {
public:
    static constexpr const char* TutorialNamePrefix = "Orvells_Tutorial";
    static constexpr const char* TutorialCompletedAppEvent = "TutorialCompleted";

    template <class TArgs> using ControllerEvent = engine::Event<TArgs, TutorialController>;

    TutorialController(IMixpanelImplementation& mixpanel,
                       SetTutorialDataStatusEndpoint& setTutorialDataStatusEndpoint,
                       InitDataProvider& initDataProvider, IOrvellsFirebaseAuth& firebaseAuth,
                       sdk::IFacebookSdk& facebook, engine::IPreferences& preferences);
    virtual ~TutorialController();
    TutorialController(const TutorialController&) = delete;
    TutorialController& operator=(const TutorialController&) = delete;

    // Subscribes to the player-data fetches.
    void OnInjected();

    // Registers the tutorials, in template order. Throws std::invalid_argument for two with one id.
    void SetTutorials(const std::vector<TutorialStepsCollection*>& tutorials);
    bool IsInitialized() const { return _isInitialized; }

    // "" when no tutorial runs.
    virtual const std::string& CurrentTutorialId() const { return _currentTutorialId; }
    bool IsInTutorial() const { return !CurrentTutorialId().empty(); }
    // Null when no tutorial runs or the index is past the end.
    TutorialStepBase* GetCurrentTutorialStep() const;
    int CurrentStepIndex() const { return _tutorialStepIndex; }

    // True when the tutorial is finished; false when it is not the current one; otherwise whether a step
    // before the current one (or the current one, with includeIfOnStep) has that non-empty step id.
    bool HasCompletedTutorialStep(const std::string& tutorialId, const std::string& stepId,
                                  bool includeIfOnStep) const;
    // Marked finished in the preferences, ended this session, or its last step recorded as completed.
    bool IsTutorialFinished(const std::string& tutorialId) const;
    // Starts a registered tutorial at a step; nothing when the index is past the step count or the
    // tutorial is finished. Throws std::invalid_argument for an unregistered id.
    void TryStartTutorial(const std::string& tutorialId, int stepIndex);

    const std::map<std::string, int>& TutorialLastCompletedSteps() const {
        return _tutorialLastCompletedSteps;
    }

    ControllerEvent<engine::EmptyArgs>& TutorialControllerInitializedEvent() {
        return _tutorialControllerInitializedEvent;
    }
    ControllerEvent<TutorialStepUpdatedArgs>& TutorialStepUpdatedEvent() { return _tutorialStepUpdatedEvent; }

private:
    void OnInitDataFetched(InitDataProvider* sender, const InitDataFetchedArgs& args);
    void DecideStart();
    TutorialStepsCollection* CurrentTutorial() const;
    TutorialStepsCollection& RegisteredTutorial(const std::string& tutorialId) const;
    void ChangeStep(int newStep);
    std::optional<int> FindSkipTarget(TutorialStepsCollection& tutorial, TutorialStepBase& step);
    void FinishStep(TutorialStepBase& step);
    void EndTutorial();
    void StopSilently();
    void SaveProgress();
    void OnStepCompleted(TutorialStepBase* sender, const engine::EmptyArgs& args);
    void OnStepVisibilityUpdated(TutorialStepBase* sender, const TutorialVisibilityArgs& args);

    IMixpanelImplementation& _mixpanel;
    SetTutorialDataStatusEndpoint& _setTutorialDataStatusEndpoint;
    InitDataProvider& _initDataProvider;
    IOrvellsFirebaseAuth& _firebaseAuth;
    sdk::IFacebookSdk& _facebook;
    engine::IPreferences& _preferences;

    bool _isInitialized = false;
    bool _progressReceived = false;
    std::optional<std::string> _progressUserId;
    std::string _currentTutorialId;
    std::vector<engine::scene::Handle<TutorialStepsCollection>> _tutorials;
    std::map<std::string, engine::scene::Handle<TutorialStepsCollection>> _tutorialsMap;
    std::map<std::string, int> _tutorialLastCompletedSteps;
    std::vector<std::string> _tutorialsCompletedThisSession;
    int _tutorialStepIndex = -1;
    int _skipDepth = 0;
    ControllerEvent<engine::EmptyArgs> _tutorialControllerInitializedEvent;
    ControllerEvent<TutorialStepUpdatedArgs> _tutorialStepUpdatedEvent;
    InitDataProvider::FetchedEvent::ScopedConnection _initDataFetched;
};

} // namespace game
