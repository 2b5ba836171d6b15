/*
 * Keeps one companion model in the scene in step with the selection. Selection updates replace the
 * model through BuildNpcModel, while confirmation, show, hide and screen changes act on the model
 * already there. Visibility is held in a flag apart from the model, so it carries over to the next
 * one. Inject must run before OnInjected, which uses the resolved services straight away.
 */
#include "game/NpcSelection/NpcSelectionController.h"

#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "game/NpcVisual/Expressions/NpcEmotionController.h"
#include "game/Screens/GameScreenExtensions.h"
#include "game/Screens/NpcCustomizationGameScreen.h"

namespace game {

void NpcSelectionController::Inject(engine::di::Injector& injector) {
    _npcSpawnProvider = injector.Resolve<NpcSpawnProvider>();
    _unlockableLoader = injector.Resolve<IUnlockableLoader>();
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _npcModelFactory = injector.Resolve<NpcModelFactory>();
    _gameScreenController = injector.Resolve<GameScreenController>();
}

void NpcSelectionController::OnInjected() {
    if (_isDefaultLocation && _npcParent) {
        // The spawn is set before the first build below, and only by a controller marked as the
        // default location that has a parent.
        engine::scene::Transform& transform = _npcParent->GetTransform();
        _npcSpawnProvider->SetSpawn(transform.GetPosition(), transform.GetRotation());
    }
    // With the unlockables already loaded the model is built at once; a selection that is not yet
    // confirmed does not count here, and the default companion is shown.
    if (_unlockableLoader->IsUnlockablesLoaded()) {
        BuildNpcModel(_npcSelectionServices->IsNpcSelectionConfirmed()
                          ? _npcSelectionServices->GetSelectedNpcId()
                          : std::string(DefaultNpcId));
    } else {
        _unlockablesLoaded = _unlockableLoader->UnlockablesLoadedEvent().Subscribe(
            [this](IUnlockableLoader*, const engine::EmptyArgs&) { BuildNpcModel(DefaultNpcId); });
    }
    _npcSelectionUpdated = _npcSelectionServices->NpcSelectionUpdatedEvent().Subscribe(
        [this](NpcSelectionServices*, const SelectedNpcChangedArgs& args) { BuildNpcModel(args.NewNpcId); });
    _npcSelectionConfirmed = _npcSelectionServices->NpcSelectionConfirmedEvent().Subscribe(
        [this](NpcSelectionServices*, const engine::EmptyArgs&) {
            // Confirming does not rebuild the model, so automated emotions are switched on in the
            // current one, if there is one.
            if (NpcEmotionController* emotions = CurrentEmotionController()) {
                emotions->EnableAutomatedEmotions();
            }
        });
    _npcShow = _npcSelectionServices->NpcShowEvent().Subscribe(
        [this](NpcSelectionServices*, const engine::EmptyArgs&) {
            // The flag is kept even when no model exists yet; BuildNpcModel applies it to the next
            // one.
            _npcShown = true;
            SetModelActive();
        });
    _npcHide = _npcSelectionServices->NpcHideEvent().Subscribe(
        [this](NpcSelectionServices*, const engine::EmptyArgs&) {
            _npcShown = false;
            SetModelActive();
        });
    _gameScreenUpdated = _gameScreenController->GameScreenUpdatedEvent().Subscribe(
        this, &NpcSelectionController::OnGameScreenUpdated);
}

void NpcSelectionController::OnDestroy() {
    Unsubscribe();
}

// The handlers capture this controller, so they must be disconnected before it goes away.
void NpcSelectionController::Unsubscribe() {
    _unlockablesLoaded.Disconnect();
    _npcSelectionUpdated.Disconnect();
    _npcSelectionConfirmed.Disconnect();
    _npcShow.Disconnect();
    _npcHide.Disconnect();
    _gameScreenUpdated.Disconnect();
}

// Null when there is no model or the model has no emotion controller, so callers test the result.
NpcEmotionController* NpcSelectionController::CurrentEmotionController() const {
    NpcModel* model = _currentNpcModel.Get();
    return model ? model->NpcEmotionController() : nullptr;
}

void NpcSelectionController::OnGameScreenUpdated(GameScreen*, const GameScreenUpdatedArgs& args) {
    const bool inCustomization =
        GameScreenExtensions::IsGameScreenType<NpcCustomizationGameScreen>(args.NewGameScreen);
    // Only entering or leaving customization matters: a move between two other screens finds false
    // on both sides and leaves the emotions as they are.
    if (inCustomization == _isInCustomizationScreen) {
        return;
    }
    _isInCustomizationScreen = inCustomization;
    if (NpcEmotionController* emotions = CurrentEmotionController()) {
        if (inCustomization) {
            emotions->DisableAutomatedEmotions();
        } else {
            emotions->EnableAutomatedEmotions();
        }
    }
}

void NpcSelectionController::BuildNpcModel(const std::string& npcId) {
    // The old model is destroyed and its handle cleared before the new one is requested, so the
    // handle does not refer to a model on its way out.
    if (NpcModel* current = _currentNpcModel.Get()) {
        GetScene().Destroy(current->GetGameObject());
        _currentNpcModel.Reset();
    }
    // The confirmation state is read at build time, so the same companion can be built with
    // different arguments before and after confirming.
    NpcModel& model = _npcModelFactory->InstantiateNpcModel(
        npcId, _npcParent.Get(), NpcInstantiationArgs(_npcSelectionServices->IsNpcSelectionConfirmed()));
    _currentNpcModel = &model;
    // Without this a model built while the companion is hidden would not take on the hidden state.
    SetModelActive();
}

void NpcSelectionController::SetModelActive() {
    if (NpcModel* model = _currentNpcModel.Get()) {
        model->GetGameObject().SetActive(_npcShown);
    }
}

} // namespace game
