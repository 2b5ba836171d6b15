/*
 * Handles the choice of companion in two steps, a provisional selection and its confirmation, and
 * raises an event for each. TrySetSelection replaces the selected id and clears the confirmed
 * flag; ConfirmNpcSelection copies that id into the previous one, which is what an undo returns
 * to. A player-data fetch runs the same two steps with the saved id. Catalogue registrations fill
 * a map from unlockable id to companion id, which the ownership check needs to compare the two
 * kinds of id.
 */
#include "game/NpcSelection/NpcSelectionServices.h"

#include "engine/text/WhiteSpace.h"
#include "game/NpcSelection/NpcSelectionController.h"
#include "game/UnlockableSystem/BasicData/NpcBasicData.h"

#include <algorithm>
#include <vector>

namespace game {

NpcSelectionServices::NpcSelectionServices(NpcScriptableObjectProvider& npcScriptableObjectProvider,
                                           InitDataProvider& initDataProvider,
                                           IUnlockableLoader& unlockableLoader,
                                           UnlockedIdsProvider& unlockedIdsProvider)
    : _npcScriptableObjectProvider(npcScriptableObjectProvider), _initDataProvider(initDataProvider),
      _unlockableLoader(unlockableLoader), _unlockedIdsProvider(unlockedIdsProvider) {}

void NpcSelectionServices::OnInjected() {
    _initDataFetched =
        _initDataProvider.InitDataFetchedEvent().Subscribe(this, &NpcSelectionServices::OnInitDataFetched);
    _unlockableRegistered = _unlockableLoader.UnlockableRegisteredEvent().Subscribe(
        this, &NpcSelectionServices::OnUnlockableRegistered);
}

bool NpcSelectionServices::TrySetSelection(const std::optional<std::string>& npcId) {
    if (!npcId || !_npcScriptableObjectProvider.NpcScriptableObjectExists(*npcId)) {
        return false;
    }
    // The fields are written before the event goes out, so a handler that asks this object sees
    // the new id, still unconfirmed.
    _selectedNpcId = npcId;
    _isNpcSelectionConfirmed = false;
    _npcSelectionUpdatedEvent.Raise(this, SelectedNpcChangedArgs{*npcId});
    return true;
}

void NpcSelectionServices::ConfirmNpcSelection() {
    _previousNpcId = _selectedNpcId;
    _isNpcSelectionConfirmed = true;
    _npcSelectionConfirmedEvent.Raise(this);
}

void NpcSelectionServices::TryUndoUnconfirmedSelection() {
    if (_isNpcSelectionConfirmed) {
        return;
    }
    // A previous id without definition (saved data may hold one) cannot be shown again: the default
    // companion takes its place rather than the companion browsed last, which may not be owned.
    if (!TrySetSelection(_previousNpcId) && !TrySetSelection(std::string(NpcSelectionController::DefaultNpcId))) {
        // Reached when neither id has a definition. The old id, possibly none, is put back without
        // an updated event, and the confirmation below still follows.
        _selectedNpcId = _previousNpcId;
    }
    ConfirmNpcSelection();
}

std::string NpcSelectionServices::GetSelectedNpcAgentId() const {
    const auto definition = _npcScriptableObjectProvider.GetNpcScriptableObject(GetSelectedNpcId());
    return definition ? definition->AgentId : std::string();
}

bool NpcSelectionServices::IsSelectedNpcValid() const {
    return _npcScriptableObjectProvider.NpcScriptableObjectExists(GetSelectedNpcId());
}

bool NpcSelectionServices::IsNpcAvailableToNewUser(const std::string& npcId) const {
    const auto definition = _npcScriptableObjectProvider.GetNpcScriptableObject(npcId);
    return definition && definition->NewUserAvailable;
}

bool NpcSelectionServices::UserHasUnlockedNpcSelected() const {
    const std::vector<UnlockableId> owned =
        _unlockedIdsProvider.GetAllOwnedInCategory(UnlockableCategory::Npc);
    std::vector<std::string> ownedNpcIds;
    // Owned ids are unlockable ids while the selection is a companion id, so ownership is
    // translated through the map first. If unlockable U1 maps to companion A and U1 is owned, A
    // counts as owned; an owned unlockable that is not in the map adds nothing.
    for (const auto& [unlockableId, npcId] : _npcUnlockableIdToNpcIdMap) {
        if (std::find(owned.begin(), owned.end(), unlockableId) != owned.end()) {
            ownedNpcIds.push_back(npcId);
        }
    }
    if (ownedNpcIds.empty()) {
        return false;
    }
    const std::string selected = GetSelectedNpcId();
    return IsSelectedNpcValid() && !engine::IsBlank(selected) &&
           std::find(ownedNpcIds.begin(), ownedNpcIds.end(), selected) != ownedNpcIds.end();
}

void NpcSelectionServices::ShowNpc() {
    _npcShowEvent.Raise(this);
}

void NpcSelectionServices::HideNpc() {
    _npcHideEvent.Raise(this);
}

void NpcSelectionServices::SetOrientation(game::NpcOrientation orientation) {
    // The event carries no value: handlers read NpcOrientation() back, so the field has to change
    // first.
    _npcOrientation = orientation;
    _npcOrientationUpdatedEvent.Raise(this);
}

void NpcSelectionServices::OnInitDataFetched(InitDataProvider*, const InitDataFetchedArgs& args) {
    const auto& initData = args.InitData();
    _selectedNpcId = initData && initData->NpcData ? initData->NpcData->SelectedNpcId : std::nullopt;
    // The result is ignored: a saved id without a definition raises no updated event but remains
    // in _selectedNpcId, and the confirmation makes it the previous id as well.
    TrySetSelection(_selectedNpcId);
    ConfirmNpcSelection();
}

void NpcSelectionServices::OnUnlockableRegistered(IUnlockableLoader*, const UnlockableRegisteredArgs& args) {
    // dynamic_cast of a null pointer gives null, so a missing record and one of another type both
    // leave at the check below.
    const auto* npc = dynamic_cast<const NpcBasicData*>(args.UnlockableBasicData.get());
    if (!npc || npc->UnlockableCategory != UnlockableCategory::Npc) {
        return;
    }
    _npcUnlockableIdToNpcIdMap[UnlockableId(npc->UnlockableId)] = npc->NpcId;
}

} // namespace game
