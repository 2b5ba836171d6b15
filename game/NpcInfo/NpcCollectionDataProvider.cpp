/*
 * Keeps one user's record set in memory and passes it whole to the setter after a change. The
 * public reads and updates, and both event handlers, run TryInitialize first, so a change of user
 * is noticed at the next call without a sign-in event. GetOrCreateRecord and Save rely on that
 * call having been made and do nothing while there is no set. The set is shared with the fetched
 * player data, so edits show there too.
 */
#include "game/NpcInfo/NpcCollectionDataProvider.h"

#include "game/Utils/SaturatingMath.h"

namespace game {

NpcCollectionDataProvider::NpcCollectionDataProvider(InitDataProvider& initDataProvider,
                                                     NpcSelectionServices& npcSelectionServices,
                                                     NpcCollectionUnsafeDataSetter& dataSetter,
                                                     IOrvellsFirebaseAuth& firebaseAuth)
    : _initDataProvider(initDataProvider), _npcSelectionServices(npcSelectionServices),
      _dataSetter(dataSetter), _firebaseAuth(firebaseAuth) {}

void NpcCollectionDataProvider::OnInjected() {
    _initDataFetched = _initDataProvider.InitDataFetchedEvent().Subscribe(
        this, &NpcCollectionDataProvider::OnInitDataFetched);
    _npcSelectionConfirmed = _npcSelectionServices.NpcSelectionConfirmedEvent().Subscribe(
        this, &NpcCollectionDataProvider::OnNpcSelectionConfirmed);
}

void NpcCollectionDataProvider::TryInitialize() {
    const std::optional<std::string> userId = _firebaseAuth.GetUserId();
    // A set already loaded for this user is kept even when a newer fetch has arrived, so local
    // changes are not replaced by it.
    if (_initialized) {
        if (userId == _loadedUserId) {
            return;
        }
        // The old set goes before the checks below, so an early return leaves no set rather than
        // the previous user's.
        _initialized = false;
        _npcDataCollectionOld.reset();
    }
    const std::shared_ptr<InitData>& initData = _initDataProvider.InitData();
    if (!initData || !userId) {
        return;
    }
    // Example: user A was loaded from snapshot S1 and B signs in. While the provider still holds
    // S1 the pointers match and B waits; a fetch that brings S2 lets B load. If S1 has been freed,
    // lock() gives null and cannot match.
    if (_loadedUserId && _loadedFrom.lock() == initData) {
        // The snapshot is still the previous user's; wait for the current user's fetch.
        return;
    }
    _initialized = true;
    _loadedUserId = userId;
    _loadedFrom = initData;
    // Shares the fetched section instead of copying it; a player without one starts with an empty
    // set that is not linked back to the snapshot.
    _npcDataCollectionOld = initData->NpcData ? initData->NpcData : std::make_shared<NpcDataCollectionOld>();
}

std::shared_ptr<const NpcDataCollectionOld> NpcCollectionDataProvider::GetNpcDataCollection() {
    TryInitialize();
    return _npcDataCollectionOld;
}

const INpcDataUnsafeReadOnly& NpcCollectionDataProvider::GetNpcDataById(const std::string& id) {
    TryInitialize();
    if (NpcDataUnsafe* record = GetOrCreateRecord(id)) {
        return *record;
    }
    // Made blank again on each such read; the reference returned is to this one member, whatever
    // the id.
    _blankRecord = NpcDataUnsafe();
    return _blankRecord;
}

bool NpcCollectionDataProvider::TryGetSelectedNpcId(std::string& id) {
    TryInitialize();
    id = _npcDataCollectionOld ? _npcDataCollectionOld->SelectedNpcId.value_or(std::string()) : std::string();
    return !id.empty();
}

void NpcCollectionDataProvider::UpdateNpcRelationship(const std::string& id, int experiencePoints) {
    TryInitialize();
    if (NpcDataUnsafe* record = GetOrCreateRecord(id)) {
        record->ExperiencePoints = experiencePoints;
        Save();
    }
}

void NpcCollectionDataProvider::AddNpcRewardsClaimed(const std::string& id) {
    TryInitialize();
    if (NpcDataUnsafe* record = GetOrCreateRecord(id)) {
        record->RewardsClaimed = SaturatingAdd(record->RewardsClaimed, 1);
        Save();
    }
}

void NpcCollectionDataProvider::UpdateNpcCustomizations(const std::string& id,
                                                        const NpcCustomizationData& customizationData) {
    TryInitialize();
    if (NpcDataUnsafe* record = GetOrCreateRecord(id)) {
        // Built from nothing, so a slot missing from the new data disappears: a saved hat and coat
        // followed by data with only the hat leaves the hat.
        NpcCustomizationOptions options;
        for (const auto& [slot, unlockableId] : customizationData.EquippedUnlockables) {
            options[slot] = unlockableId.ToString();
        }
        record->CustomizationOptions = std::move(options);
        Save();
    }
}

void NpcCollectionDataProvider::OnInitDataFetched(InitDataProvider*, const InitDataFetchedArgs&) {
    TryInitialize();
}

void NpcCollectionDataProvider::OnNpcSelectionConfirmed(NpcSelectionServices*, const engine::EmptyArgs&) {
    TryInitialize();
    if (!_npcDataCollectionOld) {
        return;
    }
    const std::string selectedNpcId = _npcSelectionServices.GetSelectedNpcId();
    const auto& saved = _npcDataCollectionOld->SelectedNpcId;
    // A confirmation that repeats the saved companion posts nothing. A saved null or "" does not
    // count as a repeat.
    if (saved && !saved->empty() && *saved == selectedNpcId) {
        return;
    }
    _npcDataCollectionOld->SelectedNpcId = selectedNpcId;
    Save();
}

NpcDataUnsafe* NpcCollectionDataProvider::GetOrCreateRecord(const std::string& id) {
    if (!_npcDataCollectionOld) {
        return nullptr;
    }
    // operator[] adds a default record for an unknown id. Map elements do not move on later
    // insertions, so the pointer holds until the record or the set goes.
    return &_npcDataCollectionOld->Collection[id];
}

void NpcCollectionDataProvider::Save() {
    if (_npcDataCollectionOld) {
        _dataSetter.SaveData(*_npcDataCollectionOld);
    }
}

} // namespace game
