#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/NpcSelection/NpcSpawnProvider.h"
#include "game/NpcVisual/NpcModel.h"
#include "game/NpcVisual/NpcModelFactory.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"

#include <string>

namespace game {

// Keeps exactly one model of the selected companion in the room and rebuilds it on every change of
// selection. Before any selection is confirmed it shows the default companion.
class NpcSelectionController : public engine::scene::Component {
public:
    static constexpr const char* DefaultNpcId = "56964bd8-f39c-4296-8451-ce54304dee3c";

    // Authored: whether this controller stands at the room's companion location (it then publishes the
    // spawn pose), and where models are placed.
    void SetIsDefaultLocation(bool isDefaultLocation) { _isDefaultLocation = isDefaultLocation; }
    void SetNpcParent(engine::scene::GameObject* npcParent) { _npcParent = npcParent; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

    // The model it owns; null before the first build.
    NpcModel* GetCurrentNpcModel() const { return _currentNpcModel.Get(); }
    bool IsNpcShown() const { return _npcShown; }

private:
    void BuildNpcModel(const std::string& npcId);
    void SetModelActive();
    void Unsubscribe();

    bool _isDefaultLocation = false;
    engine::scene::Handle<engine::scene::GameObject> _npcParent;
    engine::scene::Handle<NpcModel> _currentNpcModel;
    bool _npcShown = true;

    NpcSpawnProvider* _npcSpawnProvider = nullptr;
    IUnlockableLoader* _unlockableLoader = nullptr;
    NpcSelectionServices* _npcSelectionServices = nullptr;
    NpcModelFactory* _npcModelFactory = nullptr;

    IUnlockableLoader::LoadedEvent::ScopedConnection _unlockablesLoaded;
    NpcSelectionServices::SelectionEvent<SelectedNpcChangedArgs>::ScopedConnection _npcSelectionUpdated;
    NpcSelectionServices::SelectionEvent<engine::EmptyArgs>::ScopedConnection _npcShow;
    NpcSelectionServices::SelectionEvent<engine::EmptyArgs>::ScopedConnection _npcHide;
};

} // namespace game
