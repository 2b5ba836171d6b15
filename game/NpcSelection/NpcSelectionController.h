#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/NpcSelection/NpcSpawnProvider.h"
#include "game/NpcVisual/NpcModel.h"
#include "game/NpcVisual/NpcModelFactory.h"
#include "game/Screens/GameScreenController.h"
#include "game/UnlockableSystem/IUnlockableLoader.h"

#include <string>

namespace game {

class NpcEmotionController;

// Keeps exactly one model of the selected companion in the room and rebuilds it on every change of
// selection. Before any selection is confirmed it shows the default companion. A confirmation turns the
// model's automatic emotions on; the outfit screen turns them off while it is the current screen.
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
    bool IsInCustomizationScreen() const { return _isInCustomizationScreen; }

private:
    void BuildNpcModel(const std::string& npcId);
    void SetModelActive();
    void OnGameScreenUpdated(GameScreen* sender, const GameScreenUpdatedArgs& args);
    NpcEmotionController* CurrentEmotionController() const;
    void Unsubscribe();

    bool _isDefaultLocation = false;
    engine::scene::Handle<engine::scene::GameObject> _npcParent;
    engine::scene::Handle<NpcModel> _currentNpcModel;
    bool _npcShown = true;
    bool _isInCustomizationScreen = false;

    NpcSpawnProvider* _npcSpawnProvider = nullptr;
    IUnlockableLoader* _unlockableLoader = nullptr;
    NpcSelectionServices* _npcSelectionServices = nullptr;
    NpcModelFactory* _npcModelFactory = nullptr;
    GameScreenController* _gameScreenController = nullptr;

    IUnlockableLoader::LoadedEvent::ScopedConnection _unlockablesLoaded;
    NpcSelectionServices::SelectionEvent<SelectedNpcChangedArgs>::ScopedConnection _npcSelectionUpdated;
    NpcSelectionServices::SelectionEvent<engine::EmptyArgs>::ScopedConnection _npcSelectionConfirmed;
    NpcSelectionServices::SelectionEvent<engine::EmptyArgs>::ScopedConnection _npcShow;
    NpcSelectionServices::SelectionEvent<engine::EmptyArgs>::ScopedConnection _npcHide;
    engine::Event<GameScreenUpdatedArgs, GameScreen>::ScopedConnection _gameScreenUpdated;
};

} // namespace game
