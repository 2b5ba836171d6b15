#pragma once

#include "engine/events/Event.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/UI/MainMenu/ActivitiesProvider.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

// The one running activity, if any. Confirming another companion ends it.
class ActivitiesServices {
public:
    // Argument: the template.
    using ActivityEvent = engine::Event<std::shared_ptr<const ActivityTemplate>, ActivitiesServices>;

    ActivitiesServices(ActivitiesProvider& activitiesProvider, NpcSelectionServices& npcSelectionServices,
                       IMixpanelImplementation& mixpanel);

    // Subscribes to the selection confirmations.
    void OnInjected();

    // Stops the running activity (also when it is the same one), then starts the one with the id. Nothing
    // for an empty id; an id without template logs an error and leaves no activity running.
    void StartActivityFromUI(const std::string& activityId);
    void StopActivity();
    // Null when none runs.
    std::shared_ptr<const ActivityTemplate> GetCurrentActivityTemplate() const;

    // "" when none runs.
    const std::string& CurrentActivityId() const { return _currentActivityId; }

    ActivityEvent& ActivityStartedEvent() { return _activityStartedEvent; }
    ActivityEvent& ActivityStoppedEvent() { return _activityStoppedEvent; }

private:
    void OnNpcSelectionConfirmed(NpcSelectionServices* sender, const engine::EmptyArgs& args);

    ActivitiesProvider& _activitiesProvider;
    NpcSelectionServices& _npcSelectionServices;
    IMixpanelImplementation& _mixpanel;
    std::string _currentActivityId;
    std::optional<std::string> _lastKnownNpcId;
    ActivityEvent _activityStartedEvent;
    ActivityEvent _activityStoppedEvent;
    NpcSelectionServices::SelectionEvent<engine::EmptyArgs>::ScopedConnection _npcSelectionConfirmed;
};

} // namespace game
