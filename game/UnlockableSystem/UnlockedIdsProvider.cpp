/*
 * Keeps one map from id text to an ownership mark, written from catalogue registrations, fetched
 * player data and local unlocks; the latest write for an id wins. The list queries filter the
 * loader's category lists through that map, so their order within a category comes from the
 * loader. OnInjected has to run before either event can reach this object.
 */
#include "game/UnlockableSystem/UnlockedIdsProvider.h"

namespace game {

UnlockedIdsProvider::UnlockedIdsProvider(IUnlockableLoader& unlockableLoader,
                                         InitDataProvider& initDataProvider)
    : _unlockableLoader(unlockableLoader), _initDataProvider(initDataProvider) {}

void UnlockedIdsProvider::OnInjected() {
    _unlockableRegistered = _unlockableLoader.UnlockableRegisteredEvent().Subscribe(
        this, &UnlockedIdsProvider::OnUnlockableRegistered);
    _initDataFetched =
        _initDataProvider.InitDataFetchedEvent().Subscribe(this, &UnlockedIdsProvider::OnInitDataFetched);
}

bool UnlockedIdsProvider::IsUnlocked(const UnlockableId& id) const {
    const auto found = _unlockedIds.find(id.ToString());
    // A missing id and an id marked false both count as not owned; looking up with find avoids
    // adding an entry.
    return found != _unlockedIds.end() && found->second;
}

void UnlockedIdsProvider::TryUnlockLocal(const UnlockableId& id) {
    _unlockedIds[id.ToString()] = true;
}

std::vector<UnlockableId> UnlockedIdsProvider::GetAllOwnedInCategory(UnlockableCategory category) const {
    std::vector<UnlockableId> owned;
    AppendOwned(owned, category);
    return owned;
}

std::vector<UnlockableId> UnlockedIdsProvider::GetAllOwnedCosmetics() const {
    std::vector<UnlockableId> owned;
    for (UnlockableCategory category :
         {UnlockableCategory::Hat, UnlockableCategory::Top, UnlockableCategory::Bottom,
          UnlockableCategory::FullBody, UnlockableCategory::Shoes}) {
        AppendOwned(owned, category);
    }
    return owned;
}

std::vector<UnlockableId> UnlockedIdsProvider::GetAllOwnedDecorations() const {
    std::vector<UnlockableId> owned;
    AppendOwned(owned, UnlockableCategory::Decoration);
    AppendOwned(owned, UnlockableCategory::DecorationColor);
    return owned;
}

// Appends without clearing the list, which lets callers join several categories into one result.
void UnlockedIdsProvider::AppendOwned(std::vector<UnlockableId>& owned, UnlockableCategory category) const {
    for (auto& id : _unlockableLoader.GetAllUnlockablesInCategory(category)) {
        if (IsUnlocked(id)) {
            owned.push_back(std::move(id));
        }
    }
}

void UnlockedIdsProvider::OnUnlockableRegistered(IUnlockableLoader*, const UnlockableRegisteredArgs& args) {
    // Items that aren't available by default are left untouched, so registration never takes away
    // a mark already set.
    if (args.UnlockableBasicData && args.UnlockableBasicData->AvailableByDefault) {
        _unlockedIds[args.UnlockableBasicData->UnlockableId] = true;
    }
}

void UnlockedIdsProvider::OnInitDataFetched(InitDataProvider*, const InitDataFetchedArgs& args) {
    const auto& initData = args.InitData();
    if (!initData || !initData->InventoryData) {
        return;
    }
    for (const auto& [id, count] : initData->InventoryData->ItemCounts) {
        // Ids the catalogue doesn't recognise are skipped and get no entry from this data.
        if (_unlockableLoader.IsValidUnlockableId(UnlockableId(id))) {
            // A count of 3 writes true and a count of 0 writes false, replacing any earlier mark.
            // Ids absent from the counts keep the mark they had.
            _unlockedIds[id] = count > 0;
        }
    }
}

} // namespace game
