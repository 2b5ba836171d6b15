#pragma once

#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "game/UnlockableSystem/BasicData/NpcBasicData.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/UnlockableSystem/Npcs/CriteriaType.h"
#include "game/UnlockableSystem/UnlockableId.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

class CurrencyDataProvider;
class IMixpanelImplementation;
class IShopCatalogueProvider;
class NpcUnlockEndpoint;
class UnlockedIdsProvider;

// The companions of the catalogue with their prices: whether one is owned or affordable, the display order
// of the selection screen, and the unlock through the backend with its local mirror (the price taken from
// the balances, the item owned).
class NpcUnlockableServices {
public:
    using UnlockedEvent = engine::Event<engine::EmptyArgs, NpcUnlockableServices>;

    NpcUnlockableServices(IUnlockableLoader& unlockableLoader, UnlockedIdsProvider& unlockedIdsProvider,
                          CurrencyDataProvider& currencyDataProvider,
                          IShopCatalogueProvider& shopCatalogueProvider, NpcUnlockEndpoint& npcUnlockEndpoint,
                          IMixpanelImplementation& mixpanel);

    // Subscribes to the catalogue's registrations.
    void OnInjected();

    bool TryGetNpcBasicData(const UnlockableId& unlockableId,
                            std::shared_ptr<const NpcBasicData>& data) const;
    // Owned, or available by default.
    bool IsNpcUnlocked(const NpcBasicData& data) const;
    // The sum of the amounts of that type; 0 when none.
    static int GetRequirementAmount(CriteriaType type, const std::vector<NpcUnlockableCriteria>& criteria);
    // Every criterion is Coins or Diamonds and the balance of each type covers its summed amount; true for
    // an empty list.
    bool CanLocallyUnlock(const std::vector<NpcUnlockableCriteria>& criteria) const;
    // The ids of `list` the catalogue knows, in their order, then every other companion of the catalogue in
    // its order (each logged). Throws while the catalogue is loading.
    std::vector<UnlockableId> ValidateUnlockableIdList(const std::vector<UnlockableId>& list) const;
    // The shop's product id for the item; "" when the shop sells none. A failed catalogue fetch propagates.
    engine::Task<std::string> GetProductIdFromUnlockableId(UnlockableId itemId);
    // Asks the backend to unlock the companion (free for a new player) and mirrors a success locally: a
    // paying player's price is taken from the balances (even below zero) once per companion, the item
    // becomes owned, and a paid unlock raises NpcUnlockedEvent and tracks "NewNpcUnlocked". False, with
    // nothing changed, when the backend refuses; a failed call propagates.
    engine::Task<bool> TryUnlockNpc(std::shared_ptr<const NpcBasicData> data, bool isNewUser);

    // After a paid unlock succeeded.
    UnlockedEvent& NpcUnlockedEvent() { return _npcUnlockedEvent; }

private:
    void OnUnlockableRegistered(IUnlockableLoader* sender, const UnlockableRegisteredArgs& args);
    void MirrorUnlock(const NpcBasicData& data, bool isNewUser);

    IUnlockableLoader& _unlockableLoader;
    UnlockedIdsProvider& _unlockedIdsProvider;
    CurrencyDataProvider& _currencyDataProvider;
    IShopCatalogueProvider& _shopCatalogueProvider;
    NpcUnlockEndpoint& _npcUnlockEndpoint;
    IMixpanelImplementation& _mixpanel;
    std::unordered_map<UnlockableId, std::shared_ptr<const NpcBasicData>> _unlockableIdToBasicData;
    UnlockedEvent _npcUnlockedEvent;
    IUnlockableLoader::RegisteredEvent::ScopedConnection _unlockableRegistered;
};

} // namespace game
