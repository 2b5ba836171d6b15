/*
 * Keeps the id of the running activity and turns starts and stops into analytics entries and
 * raised events. A start goes through StopActivity first, so listeners hear the old activity end
 * before the new one begins. A confirmed change of companion takes the same way out, once
 * OnInjected has subscribed to it.
 */
#include "game/UI/MainMenu/ActivitiesServices.h"

#include "engine/log/Log.h"

#include <utility>

namespace game {

ActivitiesServices::ActivitiesServices(ActivitiesProvider& activitiesProvider,
                                       NpcSelectionServices& npcSelectionServices,
                                       IMixpanelImplementation& mixpanel)
    : _activitiesProvider(activitiesProvider), _npcSelectionServices(npcSelectionServices),
      _mixpanel(mixpanel) {}

void ActivitiesServices::OnInjected() {
    _npcSelectionConfirmed = _npcSelectionServices.NpcSelectionConfirmedEvent().Subscribe(
        this, &ActivitiesServices::OnNpcSelectionConfirmed);
}

void ActivitiesServices::StartActivityFromUI(const std::string& activityId) {
    if (activityId.empty()) {
        return;
    }
    StopActivity();
    const auto activityTemplate = _activitiesProvider.GetActivityTemplate(activityId);
    if (!activityTemplate) {
        engine::Log::Error("Could not find activity with Id `{0}`", activityId);
        return;
    }
    _currentActivityId = activityId;
    _mixpanel.TrackEvent(std::string(ToName(OrvellsAnalyticsEvent::ActivityStarted)), "Activity", activityId);
    _activityStartedEvent.Raise(this, activityTemplate);
}

void ActivitiesServices::StopActivity() {
    if (_currentActivityId.empty()) {
        return;
    }
    // The id is cleared before the event is raised, so a listener that calls StopActivity again
    // returns at the empty check, and one that asks for the current template gets null.
    const std::string stoppedId = std::exchange(_currentActivityId, std::string());
    _mixpanel.TrackEvent(std::string(ToName(OrvellsAnalyticsEvent::ActivityStopped)), "Activity", stoppedId);
    if (const auto activityTemplate = _activitiesProvider.GetActivityTemplate(stoppedId)) {
        _activityStoppedEvent.Raise(this, activityTemplate);
    }
}

std::shared_ptr<const ActivityTemplate> ActivitiesServices::GetCurrentActivityTemplate() const {
    return _currentActivityId.empty() ? nullptr : _activitiesProvider.GetActivityTemplate(_currentActivityId);
}

void ActivitiesServices::OnNpcSelectionConfirmed(NpcSelectionServices*, const engine::EmptyArgs&) {
    const std::string selectedNpcId = _npcSelectionServices.GetSelectedNpcId();
    // An optional without a value equals no string, so the first confirmation stops a running
    // activity whichever companion it names.
    if (_lastKnownNpcId == selectedNpcId) {
        return;
    }
    _lastKnownNpcId = selectedNpcId;
    StopActivity();
}

} // namespace game
