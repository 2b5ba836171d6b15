#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/loop/FrameLoop.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Caring/NpcCheckListArgs.h"
#include "game/Caring/NpcDataCollection.h"
#include "game/Endpoints/NpcChecklistActionEndpoint.h"
#include "game/Endpoints/SetNpcHappinessEndpoint.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/RemoteConfigs/RemoteConfigsProvider.h"
#include "game/Tutorial/TutorialEventsListener.h"
#include "game/UserData/InitDataProvider.h"

#include <memory>
#include <string>

namespace game {

// The care state of the selected companion: care actions against the backend, the checklist, happiness and
// sickness records, the hourly happiness refresh and the rise for each chat reply.
//
// A care action or a happiness refresh works on the companion selected, and the care set held, when it
// starts: a reply that arrives after the player switched companion is stored for the companion it was
// asked for (the happiness refresh that a care action starts asks for that companion too), and one that
// arrives after a new player-data fetch replaced the set is dropped. The events of such a reply (progress
// confirmed, the completion events with the tutorial call and the analytics event, the happiness level)
// are raised only while its companion is still the selected one.
class CaringProvider {
public:
    static constexpr double RateLimitSeconds = 0.25;
    static constexpr double HappinessRefreshSeconds = 3600.0;

    template <class TArgs> using CaringEvent = engine::Event<TArgs, CaringProvider>;

    CaringProvider(NpcChecklistActionEndpoint& npcChecklistActionEndpoint,
                   SetNpcHappinessEndpoint& setNpcHappinessEndpoint,
                   NpcSelectionServices& npcSelectionServices, RemoteConfigsProvider& remoteConfigsProvider,
                   InitDataProvider& initDataProvider, TutorialEventsListener& tutorialEventsListener,
                   IMixpanelImplementation& mixpanel, engine::FrameLoop& loop = engine::FrameLoop::Current());
    ~CaringProvider();
    CaringProvider(const CaringProvider&) = delete;
    CaringProvider& operator=(const CaringProvider&) = delete;

    // Subscribes to the player-data fetches and starts the hourly happiness loop.
    void OnInjected();

    std::string SelectedNpcId() const { return _npcSelectionServices.GetSelectedNpcId(); }
    const game::Config& Config() const { return _remoteConfigsProvider.ConfigData(); }
    int SicknessTriggerPeriod() const { return Config().CaringConfig.SicknessTriggerPeriod; }
    // Null until care data has been received; then the selected companion's record (made when missing).
    const NpcChecklist* CurrentNpcCheckList();
    const NpcHappinessData* CurrentNpcHappinessData();
    // False without a selected companion or care data.
    bool IsNpcSick();
    // The action's task is done on the current checklist; false without one.
    bool IsConditionSatisfied(NpcChecklistAction action);
    // A care action is in flight, or ended less than RateLimitSeconds ago.
    bool RateLimitActive() const { return _rateLimitActive; }

    // One care action for the selected companion. Returns at once while the rate limit is active. A failed
    // call (or a reply without checklist) frees the rate limit and fails the task.
    engine::Task<void> TryUpdateNpcCheckList(NpcCheckListArgs args);
    // Marks the selected companion well (its sad period starts now) and raises OnCureCompleted.
    void CureNpc();
    // The same for a given companion: the cure passes the one it started for.
    void CureNpc(const std::string& npcId);

    // The rise for one chat reply (canned replies included): happiness + 1, up to the ceiling, when the
    // message carried a conversation id and care data has been received. Hooked to the chat's
    // message-received event.
    void OnChatReplyReceived(bool requestHadConversationId);
    // One happiness refresh from the backend for the selected companion; its starters do not await it.
    engine::Task<void> RefreshHappiness();

    CaringEvent<NpcChecklistAction>& ChecklistActionProgressedEvent() {
        return _checklistActionProgressedEvent;
    }
    CaringEvent<NpcChecklistAction>& ChecklistActionProgressConfirmedEvent() {
        return _checklistActionProgressConfirmedEvent;
    }
    CaringEvent<NpcChecklistAction>& ChecklistActionCompletedEvent() {
        return _checklistActionCompletedEvent;
    }
    CaringEvent<NpcChecklist>& ChecklistCompletedEvent() { return _checklistCompletedEvent; }
    CaringEvent<engine::EmptyArgs>& OnCureCompleted() { return _onCureCompleted; }
    CaringEvent<int>& OnRefreshHappinessLevel() { return _onRefreshHappinessLevel; }

private:
    engine::Task<void> RefreshHappinessFor(std::string npcId);
    void OnInitDataFetched(InitDataProvider* sender, const InitDataFetchedArgs& args);
    engine::Task<void> RunHappinessLoop(engine::CancellationToken lifetime);
    void UpdateCompletionCounts(NpcChecklistAction action, const NpcChecklist& checklist);

    NpcChecklistActionEndpoint& _npcChecklistActionEndpoint;
    SetNpcHappinessEndpoint& _setNpcHappinessEndpoint;
    NpcSelectionServices& _npcSelectionServices;
    RemoteConfigsProvider& _remoteConfigsProvider;
    InitDataProvider& _initDataProvider;
    TutorialEventsListener& _tutorialEventsListener;
    IMixpanelImplementation& _mixpanel;
    engine::FrameLoop& _loop;

    std::shared_ptr<NpcDataCollection> _npcDataCollection;
    bool _rateLimitActive = false;
    int _previousTasksCompleted = 0;
    engine::CancellationTokenSource _lifetime;

    CaringEvent<NpcChecklistAction> _checklistActionProgressedEvent;
    CaringEvent<NpcChecklistAction> _checklistActionProgressConfirmedEvent;
    CaringEvent<NpcChecklistAction> _checklistActionCompletedEvent;
    CaringEvent<NpcChecklist> _checklistCompletedEvent;
    CaringEvent<engine::EmptyArgs> _onCureCompleted;
    CaringEvent<int> _onRefreshHappinessLevel;
    InitDataProvider::FetchedEvent::ScopedConnection _initDataFetched;
};

} // namespace game
