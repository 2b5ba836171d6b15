#pragma once

#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/UnlockableSystem/UnlockableCategory.h"
#include "game/UnlockableSystem/UnlockableId.h"
#include "game/UserData/InitDataProvider.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace game {

// The catalogue items the player owns: items available by default, the ownership counts of the player's
// data, and local grants after a purchase or an unlock. The ownership map is only written, never cleared.
class UnlockedIdsProvider {
public:
    UnlockedIdsProvider(IUnlockableLoader& unlockableLoader, InitDataProvider& initDataProvider);

    // Subscribes to the catalogue's registrations and to the player-data fetches.
    void OnInjected();

    bool IsUnlocked(const UnlockableId& id) const;
    // Marks the item owned; no backend call.
    void TryUnlockLocal(const UnlockableId& id);

    // The owned ids of the category, in catalogue order. Throws while the catalogue is loading.
    std::vector<UnlockableId> GetAllOwnedInCategory(UnlockableCategory category) const;
    // Hats, tops, bottoms, full-body pieces and shoes, category by category.
    std::vector<UnlockableId> GetAllOwnedCosmetics() const;
    // Decorations, then decoration colours.
    std::vector<UnlockableId> GetAllOwnedDecorations() const;

private:
    void OnUnlockableRegistered(IUnlockableLoader* sender, const UnlockableRegisteredArgs& args);
    void OnInitDataFetched(InitDataProvider* sender, const InitDataFetchedArgs& args);
    void AppendOwned(std::vector<UnlockableId>& owned, UnlockableCategory category) const;

    IUnlockableLoader& _unlockableLoader;
    InitDataProvider& _initDataProvider;
    std::unordered_map<std::string, bool> _unlockedIds;
    IUnlockableLoader::RegisteredEvent::ScopedConnection _unlockableRegistered;
    InitDataProvider::FetchedEvent::ScopedConnection _initDataFetched;
};

} // namespace game
