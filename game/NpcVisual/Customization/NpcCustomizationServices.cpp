/*
 * Keeps a cache of outfits by companion id and rebuilds it when the record set or the player-data
 * snapshot is no longer the one it was built from. Reads, changes and default saves each call
 * TryInitialize first, so they do not depend on the fetch event having arrived. An outfit built
 * from defaults has its id listed as unsaved until a change or an explicit default save writes it
 * to the record, or the cache is cleared.
 */
#include "game/NpcVisual/Customization/NpcCustomizationServices.h"

#include "engine/log/Log.h"
#include "game/UnlockableSystem/UnlockableCategoryExtensions.h"

#include <algorithm>

namespace game {

NpcCustomizationServices::NpcCustomizationServices(NpcCollectionDataProvider& npcCollectionDataProvider,
                                                   NpcScriptableObjectProvider& npcScriptableObjectProvider,
                                                   IUnlockableLoader& unlockableLoader,
                                                   InitDataProvider& initDataProvider)
    : _npcCollectionDataProvider(npcCollectionDataProvider),
      _npcScriptableObjectProvider(npcScriptableObjectProvider), _unlockableLoader(unlockableLoader),
      _initDataProvider(initDataProvider) {}

void NpcCustomizationServices::OnInjected() {
    _initDataFetched = _initDataProvider.InitDataFetchedEvent().Subscribe(
        this, &NpcCustomizationServices::OnInitDataFetched);
}

CustomizationType NpcCustomizationServices::GetCustomizationType(UnlockableCategory category) {
    if (category == UnlockableCategory::Shoes) {
        return CustomizationType::Shoes;
    }
    return UnlockableCategoryExtensions::GetCustomizationType(category);
}

void NpcCustomizationServices::TryInitialize() {
    const std::shared_ptr<const NpcDataCollectionOld> records =
        _npcCollectionDataProvider.GetNpcDataCollection();
    if (!records) {
        Clear();
        return;
    }
    const std::shared_ptr<game::InitData>& initData = _initDataProvider.InitData();
    // Locking the weak pointers compares identity without keeping either object alive. An expired
    // record set locks to null, which cannot equal the non-null records, so it leads to a rebuild.
    if (_initialized && _loadedRecords.lock() == records && _loadedFrom.lock() == initData) {
        return;
    }
    Clear();
    for (const auto& [npcId, record] : records->Collection) {
        // Companions without saved options get no entry, so a later read builds their defaults.
        if (record.CustomizationOptions) {
            _npcCustomizationsData.insert_or_assign(npcId, NpcCustomizationData(record.CustomizationOptions));
        }
    }
    _initialized = true;
    _loadedRecords = records;
    _loadedFrom = initData;
}

void NpcCustomizationServices::Clear() {
    _npcCustomizationsData.clear();
    _locallyInitializedCustomizationNpcIds.clear();
    _initialized = false;
    _loadedRecords.reset();
    _loadedFrom.reset();
}

void NpcCustomizationServices::OnInitDataFetched(InitDataProvider*, const InitDataFetchedArgs&) {
    TryInitialize();
}

NpcCustomizationData NpcCustomizationServices::GetNpcCustomizationData(const std::string& npcId) {
    TryInitialize();
    if (const auto found = _npcCustomizationsData.find(npcId); found != _npcCustomizationsData.end()) {
        return NpcCustomizationData::FromClone(found->second);
    }
    NpcCustomizationData defaults = MakeDefaultCustomization(npcId);
    if (_initialized) {
        _npcCustomizationsData.insert_or_assign(npcId, defaults);
        _locallyInitializedCustomizationNpcIds.push_back(npcId);
    }
    return defaults;
}

NpcCustomizationData NpcCustomizationServices::MakeDefaultCustomization(const std::string& npcId) {
    NpcCustomizationData outfit;
    if (const auto definition = _npcScriptableObjectProvider.GetNpcScriptableObject(npcId)) {
        for (const UnlockableId& id : definition->DefaultCustomizations) {
            // The equip rules run in list order, so order matters: a top followed by a full-body
            // piece leaves Top at None, and the same hat listed twice ends up taken off.
            outfit.SetCustomization(GetCustomizationType(_unlockableLoader.GetUnlockableCategory(id)), id);
        }
    }
    return outfit;
}

void NpcCustomizationServices::SetCustomization(const std::string& npcId, const UnlockableId& unlockableId) {
    TryInitialize();
    // The slot is worked out before the data check, so an item without a slot throws even when no
    // player data is held, and before any outfit is touched.
    const CustomizationType slot =
        GetCustomizationType(_unlockableLoader.GetUnlockableCategory(unlockableId));
    if (!_initialized) {
        engine::Log::Warning("No player data is held: the outfit of {0} stays as it is", npcId);
        return;
    }
    NpcCustomizationData& outfit = _npcCustomizationsData[npcId];
    outfit.SetCustomization(slot, unlockableId);
    // The write below stores this outfit, so its id leaves the unsaved list; otherwise a later
    // default save would write it again.
    RemoveLocallyInitialized(npcId);
    _npcCollectionDataProvider.UpdateNpcCustomizations(npcId, outfit);
    _npcCustomizationUpdatedEvent.Raise(this, NpcCustomizationUpdatedArgs{npcId, slot, outfit});
}

void NpcCustomizationServices::SaveDefaultCustomizationsIfNoDataExistsForNpc(const std::string& npcId) {
    TryInitialize();
    const auto found = _npcCustomizationsData.find(npcId);
    // The removal doubles as the test: it succeeds once per listed id, so a second call saves
    // nothing.
    if (found == _npcCustomizationsData.end() || !RemoveLocallyInitialized(npcId)) {
        return;
    }
    _npcCollectionDataProvider.UpdateNpcCustomizations(npcId, found->second);
}

bool NpcCustomizationServices::RemoveLocallyInitialized(const std::string& npcId) {
    return std::erase(_locallyInitializedCustomizationNpcIds, npcId) > 0;
}

} // namespace game
