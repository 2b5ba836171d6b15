/*
 * Runs tutorials step by step and records how far each one got. A start decision needs both
 * registered tutorials and fetched progress, so SetTutorials and OnInitDataFetched each check the
 * other's flag before calling DecideStart. From there control goes through TryStartTutorial to
 * ChangeStep, and the running step's completed event comes back through OnStepCompleted to
 * ChangeStep until EndTutorial, which decides again. The run is held in _currentTutorialId and
 * _tutorialStepIndex, which go back to empty and -1 when it stops.
 */
#include "game/Tutorial/TutorialController.h"

#include "engine/async/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPreferences.h"
#include "engine/scene/GameObject.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/Endpoints/SetTutorialDataStatusEndpoint.h"
#include "game/Tutorial/TutorialSkipCondition.h"
#include "game/Tutorial/TutorialStartCondition.h"
#include "game/Tutorial/TutorialStepBase.h"
#include "game/Tutorial/TutorialStepsCollection.h"
#include "sdk/facebook/IFacebookSdk.h"

#include <algorithm>
#include <stdexcept>

namespace game {

TutorialController::TutorialController(IMixpanelImplementation& mixpanel,
                                       SetTutorialDataStatusEndpoint& setTutorialDataStatusEndpoint,
                                       InitDataProvider& initDataProvider, IOrvellsFirebaseAuth& firebaseAuth,
                                       sdk::IFacebookSdk& facebook, engine::IPreferences& preferences)
    : _mixpanel(mixpanel), _setTutorialDataStatusEndpoint(setTutorialDataStatusEndpoint),
      _initDataProvider(initDataProvider), _firebaseAuth(firebaseAuth), _facebook(facebook),
      _preferences(preferences) {}

TutorialController::~TutorialController() = default;

void TutorialController::OnInjected() {
    _initDataFetched =
        _initDataProvider.InitDataFetchedEvent().Subscribe(this, &TutorialController::OnInitDataFetched);
}

void TutorialController::SetTutorials(const std::vector<TutorialStepsCollection*>& tutorials) {
    // Stops the run while the old map can still resolve its step. The new containers are filled on
    // the side, so a duplicate id throws with the earlier registration intact, though the run has
    // already ended.
    StopSilently();
    std::map<std::string, engine::scene::Handle<TutorialStepsCollection>> map;
    std::vector<engine::scene::Handle<TutorialStepsCollection>> ordered;
    for (TutorialStepsCollection* tutorial : tutorials) {
        if (!tutorial) {
            continue;
        }
        if (!map.emplace(tutorial->TutorialId, engine::scene::Handle<TutorialStepsCollection>(tutorial))
                 .second) {
            throw std::invalid_argument("Two tutorials have the id `" + tutorial->TutorialId + "`");
        }
        ordered.emplace_back(tutorial);
    }
    _tutorialsMap = std::move(map);
    _tutorials = std::move(ordered);
    _isInitialized = true;
    _tutorialControllerInitializedEvent.Raise(this);
    if (_progressReceived) {
        DecideStart();
    }
}

TutorialStepsCollection* TutorialController::CurrentTutorial() const {
    if (_currentTutorialId.empty()) {
        return nullptr;
    }
    auto found = _tutorialsMap.find(_currentTutorialId);
    // The handle can be empty after the object is destroyed, so this may return null while
    // _currentTutorialId is still set.
    return found == _tutorialsMap.end() ? nullptr : found->second.Get();
}

TutorialStepsCollection& TutorialController::RegisteredTutorial(const std::string& tutorialId) const {
    auto found = _tutorialsMap.find(tutorialId);
    if (found == _tutorialsMap.end() || !found->second.IsAlive()) {
        throw std::invalid_argument("No tutorial is registered with the id `" + tutorialId + "`");
    }
    return *found->second;
}

TutorialStepBase* TutorialController::GetCurrentTutorialStep() const {
    TutorialStepsCollection* tutorial = CurrentTutorial();
    return tutorial ? tutorial->StepAt(_tutorialStepIndex) : nullptr;
}

bool TutorialController::HasCompletedTutorialStep(const std::string& tutorialId, const std::string& stepId,
                                                  bool includeIfOnStep) const {
    if (IsTutorialFinished(tutorialId)) {
        return true;
    }
    TutorialStepsCollection* tutorial = CurrentTutorial();
    if (tutorialId != _currentTutorialId || !tutorial) {
        return false;
    }
    // At index 2 the search covers steps 0 and 1, or 0 to 2 with includeIfOnStep. Steps jumped
    // over by a skip count too, as only the position matters.
    const int last = includeIfOnStep ? _tutorialStepIndex : _tutorialStepIndex - 1;
    for (int index = 0; index <= last && index < tutorial->StepCount(); ++index) {
        TutorialStepBase* step = tutorial->StepAt(index);
        if (step && !step->OptionalStepId.empty() && step->OptionalStepId == stepId) {
            return true;
        }
    }
    return false;
}

bool TutorialController::IsTutorialFinished(const std::string& tutorialId) const {
    if (_preferences.GetInt(TutorialNamePrefix + tutorialId, 0) == 1) {
        return true;
    }
    if (std::find(_tutorialsCompletedThisSession.begin(), _tutorialsCompletedThisSession.end(), tutorialId) !=
        _tutorialsCompletedThisSession.end()) {
        return true;
    }
    auto progress = _tutorialLastCompletedSteps.find(tutorialId);
    auto registered = _tutorialsMap.find(tutorialId);
    // Stored indexes are 0-based: of five steps, a stored 4 means finished and a stored 3 does
    // not. Without a live registered collection the step count is unknown, so stored progress
    // alone is not enough.
    return progress != _tutorialLastCompletedSteps.end() && registered != _tutorialsMap.end() &&
           registered->second.IsAlive() && progress->second >= registered->second->StepCount() - 1;
}

void TutorialController::TryStartTutorial(const std::string& tutorialId, int stepIndex) {
    TutorialStepsCollection& tutorial = RegisteredTutorial(tutorialId);
    if (stepIndex < 0 || stepIndex > tutorial.StepCount() || IsTutorialFinished(tutorialId)) {
        return;
    }
    // A resumed run has a higher index and so is not counted as a new start.
    if (stepIndex == 0) {
        _mixpanel.TrackEvent(std::string("TutorialStarted"));
    }
    _currentTutorialId = tutorialId;
    ChangeStep(stepIndex);
}

void TutorialController::OnInitDataFetched(InitDataProvider*, const InitDataFetchedArgs& args) {
    const std::shared_ptr<game::InitData>& data = args.InitData();
    if (data && data->TutorialStatusData) {
        _tutorialLastCompletedSteps = data->TutorialStatusData->TutorialLastCompletedSteps;
    } else {
        _tutorialLastCompletedSteps = {};
    }
    std::optional<std::string> userId = _firebaseAuth.GetUserId();
    // The first fetch has no earlier user to compare with, so nothing is cleared then.
    if (_progressReceived && userId != _progressUserId) {
        _tutorialsCompletedThisSession.clear();
    }
    _progressUserId = std::move(userId);
    _progressReceived = true;
    if (_isInitialized) {
        DecideStart();
    }
}

void TutorialController::DecideStart() {
    // Needed first, because the loop below passes over every tutorial while one is running.
    StopSilently();
    // Starting a tutorial raises events whose handlers could register a new set; the copy keeps
    // this loop valid.
    std::vector<engine::scene::Handle<TutorialStepsCollection>> tutorials = _tutorials;
    for (const auto& handle : tutorials) {
        TutorialStepsCollection* tutorial = handle.Get();
        if (!tutorial || IsInTutorial()) {
            continue;
        }
        TutorialStartCondition* condition = tutorial->StartCondition.Get();
        if (!condition || !condition->IsTutorialStartable() || IsTutorialFinished(tutorial->TutorialId)) {
            continue;
        }
        // No entry or a stored -3 gives step 0, while a stored 2 gives step 3.
        auto progress = _tutorialLastCompletedSteps.find(tutorial->TutorialId);
        // stored progress comes from the backend: a value below the first step starts from it
        const int next = progress == _tutorialLastCompletedSteps.end() || progress->second < 0
                             ? 0
                             : progress->second + 1; // a finished tutorial never gets here, so no overflow
        TryStartTutorial(tutorial->TutorialId, next);
    }
}

void TutorialController::ChangeStep(int newStep) {
    TutorialStepsCollection* tutorial = CurrentTutorial();
    if (!tutorial) {
        return;
    }
    // The skip test comes before the current step is finished, so a chain of skips settles on its
    // target first and the running step is finished and recorded once. On step 1, with step 2
    // skipping to 4, the inner call finishes 1 and starts 4; steps 2 and 3 are neither started nor
    // tracked.
    if (TutorialStepBase* next = tutorial->StepAt(newStep)) {
        if (std::optional<int> target = FindSkipTarget(*tutorial, *next)) {
            ++_skipDepth;
            ChangeStep(*target);
            --_skipDepth;
            return;
        }
    }
    if (TutorialStepBase* current = tutorial->StepAt(_tutorialStepIndex)) {
        FinishStep(*current);
        // Analytics numbers steps from 1 and the stored index counts from 0: the first step is
        // sent as 1 and recorded as 0.
        _mixpanel.TrackEvent("TutorialStepCompleted",
                             AnalyticsProperties{{"StepName", current->GetGameObject().GetName()},
                                                 {"StepNumber", std::to_string(_tutorialStepIndex + 1)}});
        // Recorded before the end check, since EndTutorial saves this map, and before the next
        // step starts, since that may save it too.
        _tutorialLastCompletedSteps[_currentTutorialId] = _tutorialStepIndex;
    }
    if (newStep >= tutorial->StepCount()) {
        EndTutorial();
        return;
    }
    TutorialStepBase* step = tutorial->StepAt(newStep);
    _tutorialStepIndex = newStep;
    if (!step) {
        return;
    }
    // Subscribed before the start call, so a step that completes while starting is still heard.
    step->TutorialStepCompletedEvent().Subscribe(this, &TutorialController::OnStepCompleted);
    step->TutorialVisibilityUpdatedEvent().Subscribe(this, &TutorialController::OnStepVisibilityUpdated);
    step->TutorialStepStarted();
    // The save covers the steps completed before this one. With the flag set on step 3, completing
    // step 2 is not posted here, so a new launch may still fetch 1 and resume at step 2.
    if (!step->SkipRecoveryFromStep) {
        SaveProgress();
    }
    // Starting the step may have completed it and moved the run on; an update from here would then
    // name an old step.
    if (_tutorialStepIndex == newStep && CurrentTutorial() == tutorial) {
        _tutorialStepUpdatedEvent.Raise(this, TutorialStepUpdatedArgs{step});
    }
}

std::optional<int> TutorialController::FindSkipTarget(TutorialStepsCollection& tutorial,
                                                      TutorialStepBase& step) {
    TutorialSkipCondition* winner = nullptr;
    for (const auto& handle : step.TutorialSkipConditions) {
        // Each live condition is asked, and the last one that can skip wins. If its target is
        // empty or outside this tutorial, there is no skip and the step starts.
        if (TutorialSkipCondition* condition = handle.Get(); condition && condition->CanSkipStep()) {
            winner = condition;
        }
    }
    if (!winner) {
        return std::nullopt;
    }
    TutorialStepBase* target = winner->SkipToStep.Get();
    for (int index = 0; target && index < tutorial.StepCount(); ++index) {
        if (tutorial.StepAt(index) == target) {
            // A chain of skips that never starts a step is an authoring fault: past one skip per step the
            // step starts as it stands.
            if (_skipDepth > tutorial.StepCount()) {
                engine::Log::Error("Tutorial `{0}`: the skip conditions loop; starting step {1}",
                                   tutorial.TutorialId, index);
                return std::nullopt;
            }
            return index;
        }
    }
    return std::nullopt;
}

void TutorialController::FinishStep(TutorialStepBase& step) {
    // Unsubscribed first, so events raised while the step cleans up cannot move the run on.
    step.TutorialStepCompletedEvent().Unsubscribe(this, &TutorialController::OnStepCompleted);
    step.TutorialVisibilityUpdatedEvent().Unsubscribe(this, &TutorialController::OnStepVisibilityUpdated);
    step.TutorialStepFinished();
}

void TutorialController::EndTutorial() {
    SaveProgress();
    // Added before the new decision, so DecideStart passes over this tutorial even if no step was
    // recorded for it.
    _tutorialsCompletedThisSession.push_back(_currentTutorialId);
    _mixpanel.TrackEvent(std::string("TutorialCompleted"));
    _facebook.LogAppEvent(TutorialCompletedAppEvent, std::nullopt, {});
    _currentTutorialId.clear();
    _tutorialStepIndex = -1;
    _tutorialStepUpdatedEvent.Raise(this, TutorialStepUpdatedArgs{});
    // The player data is fetched once a launch: the next startable tutorial follows at once.
    if (_isInitialized && _progressReceived && !IsInTutorial()) {
        DecideStart();
    }
}

void TutorialController::StopSilently() {
    if (!IsInTutorial()) {
        return;
    }
    if (TutorialStepBase* step = GetCurrentTutorialStep()) {
        FinishStep(*step);
    }
    _currentTutorialId.clear();
    _tutorialStepIndex = -1;
    _tutorialStepUpdatedEvent.Raise(this, TutorialStepUpdatedArgs{});
}

namespace {

// A failed post changes nothing: the next save sends the whole map again.
engine::Task<void> PostProgress(SetTutorialDataStatusEndpoint* endpoint, TutorialStatusData data) {
    try {
        co_await endpoint->SetTutorialDataStatus(std::move(data));
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Warning("Saving the tutorial progress failed: {0}", engine::DescribeException(error));
    }
}

} // namespace

void TutorialController::SaveProgress() {
    // Sends a copy of the whole map, so steps recorded during the post do not alter it.
    PostProgress(&_setTutorialDataStatusEndpoint, TutorialStatusData{_tutorialLastCompletedSteps}).Forget();
}

void TutorialController::OnStepCompleted(TutorialStepBase* sender, const engine::EmptyArgs&) {
    // A late event from a step that is no longer current must not advance the run. From index 1
    // the move is to 2, unless ChangeStep finds a skip.
    if (sender == GetCurrentTutorialStep()) {
        ChangeStep(_tutorialStepIndex + 1);
    }
}

void TutorialController::OnStepVisibilityUpdated(TutorialStepBase* sender, const TutorialVisibilityArgs&) {
    if (sender == GetCurrentTutorialStep()) {
        // This is the same event as for a step change, so listeners cannot take each update for a
        // new step.
        _tutorialStepUpdatedEvent.Raise(this, TutorialStepUpdatedArgs{sender});
    }
}

} // namespace game
