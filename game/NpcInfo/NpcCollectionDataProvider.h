#pragma once

#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/NpcInfo/INpcDataUnsafeReadOnly.h"
#include "game/NpcInfo/NpcCollectionUnsafeDataSetter.h"
#include "game/NpcInfo/NpcDataCollectionOld.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/NpcVisual/Customization/NpcCustomizationData.h"
#include "game/UserData/InitDataProvider.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

// The saved companion records (experience, level rewards claimed, outfit) and the saved selection. The
// fetched NpcData section itself is the local copy; every change is posted whole.
//
// The set is loaded once per signed-in user: at the first player-data fetch (or the first operation after
// it), and again at the first fetch after another user has signed in. Until the current user's data has
// arrived there is no set: reads give a blank record and changes are neither kept nor posted, so one
// player's records are never shown or posted under another's account.
class NpcCollectionDataProvider {
public:
    NpcCollectionDataProvider(InitDataProvider& initDataProvider, NpcSelectionServices& npcSelectionServices,
                              NpcCollectionUnsafeDataSetter& dataSetter, IOrvellsFirebaseAuth& firebaseAuth);

    // Subscribes to the player-data fetches and to the selection confirmations.
    void OnInjected();

    // Loads the set when it is not loaded for the signed-in user and that user's data is there.
    void TryInitialize();
    bool IsInitialized() const { return _initialized; }
    // Loads first; the signed-in user's record set, or null while there is none.
    std::shared_ptr<const NpcDataCollectionOld> GetNpcDataCollection();

    // The companion's record; a companion not yet in the set gets a new record, added but not posted.
    const INpcDataUnsafeReadOnly& GetNpcDataById(const std::string& id);
    // The saved selection ("" when none); true when it is not empty.
    bool TryGetSelectedNpcId(std::string& id);
    void UpdateNpcRelationship(const std::string& id, int experiencePoints);
    // One more level reward claimed (held within the range of int).
    void AddNpcRewardsClaimed(const std::string& id);
    // Replaces the saved outfit with the slots of `customizationData`.
    void UpdateNpcCustomizations(const std::string& id, const NpcCustomizationData& customizationData);

private:
    void OnInitDataFetched(InitDataProvider* sender, const InitDataFetchedArgs& args);
    void OnNpcSelectionConfirmed(NpcSelectionServices* sender, const engine::EmptyArgs& args);
    // Null when there is no set for the signed-in user.
    NpcDataUnsafe* GetOrCreateRecord(const std::string& id);
    void Save();

    InitDataProvider& _initDataProvider;
    NpcSelectionServices& _npcSelectionServices;
    NpcCollectionUnsafeDataSetter& _dataSetter;
    IOrvellsFirebaseAuth& _firebaseAuth;

    bool _initialized = false;
    std::shared_ptr<NpcDataCollectionOld> _npcDataCollectionOld;
    std::optional<std::string> _loadedUserId;
    std::weak_ptr<const InitData> _loadedFrom;
    NpcDataUnsafe _blankRecord;

    InitDataProvider::FetchedEvent::ScopedConnection _initDataFetched;
    NpcSelectionServices::SelectionEvent<engine::EmptyArgs>::ScopedConnection _npcSelectionConfirmed;
};

} // namespace game
