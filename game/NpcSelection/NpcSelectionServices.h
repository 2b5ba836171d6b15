#pragma once

#include "engine/events/Event.h"
#include "game/NpcSelection/NpcOrientation.h"
#include "game/NpcSelection/NpcScriptableObjectProvider.h"
#include "game/NpcSelection/SelectedNpcChangedArgs.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"
#include "game/UnlockableSystem/UnlockableId.h"
#include "game/UnlockableSystem/UnlockedIdsProvider.h"
#include "game/UserData/InitDataProvider.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace game {

// The one selected companion: which it is, whether the choice is confirmed, and how it faces the camera.
// The saved choice is restored at every player-data fetch.
class NpcSelectionServices {
public:
    template <class TArgs> using SelectionEvent = engine::Event<TArgs, NpcSelectionServices>;

    NpcSelectionServices(NpcScriptableObjectProvider& npcScriptableObjectProvider,
                         InitDataProvider& initDataProvider, IUnlockableLoader& unlockableLoader,
                         UnlockedIdsProvider& unlockedIdsProvider);

    // Subscribes to the player-data fetches and to the catalogue's registrations.
    void OnInjected();

    // False, and nothing changes, when no definition has the id. Otherwise selects it (unconfirmed) and
    // raises NpcSelectionUpdatedEvent, also when it was already selected.
    bool TrySetSelection(const std::optional<std::string>& npcId);
    // Remembers the selection as the previous one, marks it confirmed and raises NpcSelectionConfirmedEvent.
    void ConfirmNpcSelection();
    // Nothing when confirmed; otherwise selects the previous companion again (the default companion when
    // no definition has the previous id) and confirms.
    void TryUndoUnconfirmedSelection();

    // "" when none.
    std::string GetSelectedNpcId() const { return _selectedNpcId.value_or(std::string()); }
    // "" when no definition has the selected id.
    std::string GetSelectedNpcAgentId() const;
    bool IsSelectedNpcValid() const;
    bool IsNpcAvailableToNewUser(const std::string& npcId) const;
    // The selected companion names a definition and is owned.
    bool UserHasUnlockedNpcSelected() const;
    bool IsNpcSelectionConfirmed() const { return _isNpcSelectionConfirmed; }

    void ShowNpc();
    void HideNpc();
    // Raises NpcOrientationUpdatedEvent, also when unchanged.
    void SetOrientation(NpcOrientation orientation);
    game::NpcOrientation NpcOrientation() const { return _npcOrientation; }

    SelectionEvent<SelectedNpcChangedArgs>& NpcSelectionUpdatedEvent() { return _npcSelectionUpdatedEvent; }
    SelectionEvent<engine::EmptyArgs>& NpcSelectionConfirmedEvent() { return _npcSelectionConfirmedEvent; }
    SelectionEvent<engine::EmptyArgs>& NpcShowEvent() { return _npcShowEvent; }
    SelectionEvent<engine::EmptyArgs>& NpcHideEvent() { return _npcHideEvent; }
    SelectionEvent<engine::EmptyArgs>& NpcOrientationUpdatedEvent() { return _npcOrientationUpdatedEvent; }

private:
    void OnInitDataFetched(InitDataProvider* sender, const InitDataFetchedArgs& args);
    void OnUnlockableRegistered(IUnlockableLoader* sender, const UnlockableRegisteredArgs& args);

    NpcScriptableObjectProvider& _npcScriptableObjectProvider;
    InitDataProvider& _initDataProvider;
    IUnlockableLoader& _unlockableLoader;
    UnlockedIdsProvider& _unlockedIdsProvider;

    std::optional<std::string> _selectedNpcId;
    std::optional<std::string> _previousNpcId;
    bool _isNpcSelectionConfirmed = false;
    game::NpcOrientation _npcOrientation = game::NpcOrientation::Default;
    std::unordered_map<UnlockableId, std::string> _npcUnlockableIdToNpcIdMap;

    SelectionEvent<SelectedNpcChangedArgs> _npcSelectionUpdatedEvent;
    SelectionEvent<engine::EmptyArgs> _npcSelectionConfirmedEvent;
    SelectionEvent<engine::EmptyArgs> _npcShowEvent;
    SelectionEvent<engine::EmptyArgs> _npcHideEvent;
    SelectionEvent<engine::EmptyArgs> _npcOrientationUpdatedEvent;
    InitDataProvider::FetchedEvent::ScopedConnection _initDataFetched;
    IUnlockableLoader::RegisteredEvent::ScopedConnection _unlockableRegistered;
};

} // namespace game
