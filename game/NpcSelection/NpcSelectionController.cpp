#include "game/NpcSelection/NpcSelectionController.h"

#include "engine/di/Container.h"
#include "engine/scene/Scene.h"

namespace game {

void NpcSelectionController::Inject(engine::di::Injector& injector) {
    _npcSpawnProvider = injector.Resolve<NpcSpawnProvider>();
    _unlockableLoader = injector.Resolve<IUnlockableLoader>();
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _npcModelFactory = injector.Resolve<NpcModelFactory>();
}

void NpcSelectionController::OnInjected() {
    if (_isDefaultLocation && _npcParent) {
        engine::scene::Transform& transform = _npcParent->GetTransform();
        _npcSpawnProvider->SetSpawn(transform.GetPosition(), transform.GetRotation());
    }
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
    // The confirmation and the outfit screen switch the model's automatic emotions on and off once models
    // carry their emotion controller.
    _npcShow = _npcSelectionServices->NpcShowEvent().Subscribe(
        [this](NpcSelectionServices*, const engine::EmptyArgs&) {
            _npcShown = true;
            SetModelActive();
        });
    _npcHide = _npcSelectionServices->NpcHideEvent().Subscribe(
        [this](NpcSelectionServices*, const engine::EmptyArgs&) {
            _npcShown = false;
            SetModelActive();
        });
}

void NpcSelectionController::OnDestroy() {
    Unsubscribe();
}

void NpcSelectionController::Unsubscribe() {
    _unlockablesLoaded.Disconnect();
    _npcSelectionUpdated.Disconnect();
    _npcShow.Disconnect();
    _npcHide.Disconnect();
}

void NpcSelectionController::BuildNpcModel(const std::string& npcId) {
    if (NpcModel* current = _currentNpcModel.Get()) {
        GetScene().Destroy(current->GetGameObject());
        _currentNpcModel.Reset();
    }
    NpcModel& model = _npcModelFactory->InstantiateNpcModel(
        npcId, _npcParent.Get(), NpcInstantiationArgs(_npcSelectionServices->IsNpcSelectionConfirmed()));
    _currentNpcModel = &model;
    SetModelActive();
}

void NpcSelectionController::SetModelActive() {
    if (NpcModel* model = _currentNpcModel.Get()) {
        model->GetGameObject().SetActive(_npcShown);
    }
}

} // namespace game
