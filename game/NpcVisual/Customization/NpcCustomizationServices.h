#pragma once

#include "engine/events/Event.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/NpcSelection/NpcScriptableObjectProvider.h"
#include "game/NpcVisual/Customization/NpcCustomizationData.h"
#include "game/NpcVisual/Customization/NpcCustomizationUpdatedArgs.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/UserData/InitDataProvider.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

// Every companion's outfit: the equip rules, the definition's default outfit for a companion without a
// saved one, and saving changes into the companion's saved record.
//
// The outfits are made from the saved records of the signed-in player: again at every player-data fetch
// and whenever the records are reloaded for another user. While no player data is held for the signed-in
// user nothing is loaded: reads give the definition's defaults, which are neither kept nor saved, and
// changes are refused.
class NpcCustomizationServices {
public:
    using UpdatedEvent = engine::Event<NpcCustomizationUpdatedArgs, NpcCustomizationServices>;

    NpcCustomizationServices(NpcCollectionDataProvider& npcCollectionDataProvider,
                             NpcScriptableObjectProvider& npcScriptableObjectProvider,
                             IUnlockableLoader& unlockableLoader, InitDataProvider& initDataProvider);

    // Subscribes to the player-data fetches.
    void OnInjected();

    // The outfit slot of a catalogue category: the outfit categories' own, Shoes for shoes (kept in their
    // slot, worn by no model). Throws std::invalid_argument for any other category.
    static CustomizationType GetCustomizationType(UnlockableCategory category);

    // A copy of the companion's outfit. A companion without one gets its definition's defaults (with the
    // equip rules), kept and listed as not yet saved.
    NpcCustomizationData GetNpcCustomizationData(const std::string& npcId);
    // Equips one item (the equip rules; a companion without an outfit starts from an empty one), saves the
    // outfit into the companion's record and raises NpcCustomizationUpdatedEvent. Throws
    // std::invalid_argument for an item whose category has no slot.
    void SetCustomization(const std::string& npcId, const UnlockableId& unlockableId);
    // Saves the companion's outfit when it was made from the defaults and has not been saved since.
    void SaveDefaultCustomizationsIfNoDataExistsForNpc(const std::string& npcId);

    bool IsInitialized() const { return _initialized; }

    UpdatedEvent& NpcCustomizationUpdatedEvent() { return _npcCustomizationUpdatedEvent; }

private:
    void TryInitialize();
    void Clear();
    void OnInitDataFetched(InitDataProvider* sender, const InitDataFetchedArgs& args);
    NpcCustomizationData MakeDefaultCustomization(const std::string& npcId);
    bool RemoveLocallyInitialized(const std::string& npcId);

    NpcCollectionDataProvider& _npcCollectionDataProvider;
    NpcScriptableObjectProvider& _npcScriptableObjectProvider;
    IUnlockableLoader& _unlockableLoader;
    InitDataProvider& _initDataProvider;

    std::unordered_map<std::string, NpcCustomizationData> _npcCustomizationsData;
    std::vector<std::string> _locallyInitializedCustomizationNpcIds;
    bool _initialized = false;
    // What the outfits were made from: the record set and the player-data snapshot of that time.
    std::weak_ptr<const NpcDataCollectionOld> _loadedRecords;
    std::weak_ptr<const InitData> _loadedFrom;

    UpdatedEvent _npcCustomizationUpdatedEvent;
    InitDataProvider::FetchedEvent::ScopedConnection _initDataFetched;
};

} // namespace game
