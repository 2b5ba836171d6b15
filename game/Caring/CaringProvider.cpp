/*
 * Sends care actions and happiness refreshes to the backend and stores the replies in a shared
 * care set, which each player-data fetch replaces. Coroutines keep their own copies of the
 * companion id, the set and the lifetime token, and compare them with the current state after each
 * wait. The destructor cancels the token, so a resumed coroutine must test it before touching a
 * member. One flag admits a single care action at a time.
 */
#include "game/Caring/CaringProvider.h"

#include "engine/async/Delay.h"
#include "engine/text/Format.h"

#include <stdexcept>

namespace game {

CaringProvider::CaringProvider(NpcChecklistActionEndpoint& npcChecklistActionEndpoint,
                               SetNpcHappinessEndpoint& setNpcHappinessEndpoint,
                               NpcSelectionServices& npcSelectionServices,
                               RemoteConfigsProvider& remoteConfigsProvider,
                               InitDataProvider& initDataProvider,
                               TutorialEventsListener& tutorialEventsListener,
                               IMixpanelImplementation& mixpanel, engine::FrameLoop& loop)
    : _npcChecklistActionEndpoint(npcChecklistActionEndpoint),
      _setNpcHappinessEndpoint(setNpcHappinessEndpoint), _npcSelectionServices(npcSelectionServices),
      _remoteConfigsProvider(remoteConfigsProvider), _initDataProvider(initDataProvider),
      _tutorialEventsListener(tutorialEventsListener), _mixpanel(mixpanel), _loop(loop) {}

// Ends the happiness loop and tells requests still waiting that the provider is gone.
CaringProvider::~CaringProvider() {
    _lifetime.Cancel();
}

void CaringProvider::OnInjected() {
    // Held as a scoped connection, so the subscription ends with the provider.
    _initDataFetched =
        _initDataProvider.InitDataFetchedEvent().Subscribe(this, &CaringProvider::OnInitDataFetched);
    RunHappinessLoop(_lifetime.Token()).Forget();
}

// Not a plain read: looking up a companion without a record creates one from the config.
const NpcChecklist* CaringProvider::CurrentNpcCheckList() {
    return _npcDataCollection ? &_npcDataCollection->GetCheckList(SelectedNpcId(), Config()) : nullptr;
}

const NpcHappinessData* CaringProvider::CurrentNpcHappinessData() {
    return _npcDataCollection ? &_npcDataCollection->GetHappinessData(SelectedNpcId(), Config()) : nullptr;
}

bool CaringProvider::IsNpcSick() {
    const std::string npcId = SelectedNpcId();
    if (npcId.empty() || !_npcDataCollection) {
        return false;
    }
    return _npcDataCollection->GetSicknessData(npcId, Config())
        .IsSick(SicknessTriggerPeriod(), _loop.Time().UtcNow());
}

bool CaringProvider::IsConditionSatisfied(NpcChecklistAction action) {
    const NpcChecklist* checklist = CurrentNpcCheckList();
    return checklist && checklist->IsTaskComplete(action);
}

engine::Task<void> CaringProvider::TryUpdateNpcCheckList(NpcCheckListArgs args) {
    if (_rateLimitActive) {
        co_return;
    }
    // Set before the first wait, so a second action started meanwhile returns at once.
    _rateLimitActive = true;
    // Raised before the request, so listeners can react without waiting; the confirmed event
    // follows only after a reply that changes the checklist.
    _checklistActionProgressedEvent.Raise(this, args.Action());

    const engine::CancellationToken lifetime = _lifetime.Token();
    // These copies live in the coroutine, so they still name the starting companion and set after
    // a switch, a fetch or the provider's end.
    const std::string npcId = SelectedNpcId();
    const std::shared_ptr<NpcDataCollection> collection = _npcDataCollection;

    EndpointResult<NpcChecklist> result;
    try {
        result = co_await _npcChecklistActionEndpoint.TryChecklistAction(npcId, args.Action(), args.ItemId());
    } catch (...) {
        // The flag is a member, so it may be written only while the provider still exists.
        if (!lifetime.IsCancellationRequested()) {
            _rateLimitActive = false;
        }
        throw;
    }
    // Has to precede every use of a member below.
    if (lifetime.IsCancellationRequested()) {
        co_return;
    }
    if (!result.IsSuccessful || !result.Result) {
        // Freed before the throw; otherwise no further care action could start.
        _rateLimitActive = false;
        throw std::runtime_error(
            engine::Format("The care action `{0}` for `{1}` returned no checklist",
                           NpcChecklistActionEndpoint::GetActionRequestString(args.Action()), npcId));
    }

    // A fetch during the request put another set in place, and a reply to the old one must not be
    // mixed into it.
    if (collection && collection == _npcDataCollection) {
        const NpcChecklist& reply = *result.Result;
        // A reply equal to the stored checklist changes nothing, so it brings no happiness refresh
        // and no events.
        if (!reply.IsEqual(collection->GetCheckList(npcId, Config()))) {
            collection->SetCheckListData(npcId, reply);
            RefreshHappinessFor(npcId).Forget();
            // After a switch the record is kept for its companion, but the rewards, countdown, tutorial
            // and slots follow the companion on screen: they hear of it only while it is still selected.
            if (npcId == SelectedNpcId()) {
                UpdateCompletionCounts(args.Action(), reply);
                _checklistActionProgressConfirmedEvent.Raise(this, args.Action());
            }
        }
    }

    try {
        // The limit outlasts the reply by this delay: a reply after 0.4 s frees the next action at
        // about 0.65 s.
        co_await engine::Delay(RateLimitSeconds, lifetime);
    } catch (const engine::OperationCanceledException&) {
        // Cancelled means the provider is being destroyed, so the flag is left alone.
        co_return;
    }
    _rateLimitActive = false;
}

void CaringProvider::UpdateCompletionCounts(NpcChecklistAction action, const NpcChecklist& checklist) {
    // The finish is announced before the completion of the single action that led to it.
    if (checklist.CompletedAllTasks()) {
        _tutorialEventsListener.OnPetChecklistFinished();
        _checklistCompletedEvent.Raise(this, checklist);
        _mixpanel.TrackEvent(std::string("CaringChecklistCompleted"));
    }
    const int completed = checklist.GetCompletedTaskCount();
    if (completed <= _previousTasksCompleted) {
        return;
    }
    _checklistActionCompletedEvent.Raise(this, action);
    _previousTasksCompleted = completed;
}

void CaringProvider::CureNpc() {
    CureNpc(SelectedNpcId());
}

void CaringProvider::CureNpc(const std::string& npcId) {
    if (_npcDataCollection) {
        // The cure is local: the sad date moves to now, and the event below is raised even without
        // care data.
        _npcDataCollection->GetSicknessData(npcId, Config()).SetSadDate(_loop.Time().UtcNow());
    }
    _onCureCompleted.Raise(this);
}

void CaringProvider::OnChatReplyReceived(bool requestHadConversationId) {
    if (!requestHadConversationId || !_npcDataCollection) {
        return;
    }
    // A reference into the set, so the increment below changes the stored record.
    NpcHappinessData& happiness = _npcDataCollection->GetHappinessData(SelectedNpcId(), Config());
    if (happiness.HappinessLevel < NpcHappinessData::MaxHappiness) {
        ++happiness.HappinessLevel;
    }
    // Raised at the ceiling too, where the level stays as it was.
    _onRefreshHappinessLevel.Raise(this, happiness.HappinessLevel);
}

engine::Task<void> CaringProvider::RefreshHappiness() {
    return RefreshHappinessFor(SelectedNpcId());
}

// The id is taken by value because the coroutine needs it after the wait, when the caller's string
// may be gone.
engine::Task<void> CaringProvider::RefreshHappinessFor(std::string npcId) {
    if (!_npcDataCollection || npcId.empty()) {
        co_return;
    }
    const engine::CancellationToken lifetime = _lifetime.Token();
    const std::shared_ptr<NpcDataCollection> collection = _npcDataCollection;

    const EndpointResult<NpcHappinessData> result =
        co_await _setNpcHappinessEndpoint.UpdateHappinessLevel(npcId);
    // The token test comes first: the comparison after it reads a member, which a destroyed
    // provider no longer has.
    if (lifetime.IsCancellationRequested() || collection != _npcDataCollection || !result.IsSuccessful ||
        !result.Result) {
        co_return;
    }
    // Called for its side effect: it makes the record when missing, so one exists before the reply
    // is stored.
    collection->GetHappinessData(npcId, Config());
    collection->SetHappinessData(npcId, *result.Result);
    if (npcId == SelectedNpcId()) {
        _onRefreshHappinessLevel.Raise(this, result.Result->HappinessLevel);
    }
}

engine::Task<void> CaringProvider::RunHappinessLoop(engine::CancellationToken lifetime) {
    while (true) {
        // Waiting first puts the first refresh one hour after the start. Cancellation ends the
        // endless loop by an exception from this wait.
        co_await engine::Delay(HappinessRefreshSeconds, lifetime);
        // Not awaited, so a slow or failed request neither delays nor ends the loop.
        RefreshHappiness().Forget();
    }
}

void CaringProvider::OnInitDataFetched(InitDataProvider*, const InitDataFetchedArgs& args) {
    const auto& initData = args.InitData();
    // A fetch without care data still yields an empty set, whose records are made on demand. A
    // null set therefore means that no fetch has arrived yet.
    _npcDataCollection =
        initData && initData->NpcDataNew ? initData->NpcDataNew : std::make_shared<NpcDataCollection>();
}

} // namespace game
