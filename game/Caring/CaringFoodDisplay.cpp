/*
 * Keeps one food model in the scene in step with the pick held by CaringFeedingServices. Injection
 * supplies the services; while enabled, the component listens for switches, and each one leads to
 * Refresh, which removes the old model and builds the new one. The displayed id and model are set
 * together, so an empty id means that nothing is shown.
 */
#include "game/Caring/CaringFoodDisplay.h"

#include "engine/di/Container.h"
#include "engine/json/EnumNames.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/Caring/CaringFeedingServices.h"
#include "game/Inventory/InventoryProvider.h"

namespace game {

void CaringFoodDisplay::Inject(engine::di::Injector& injector) {
    _container = &injector.GetContainer();
    _caringFeedingServices = injector.Resolve<CaringFeedingServices>();
    _inventoryProvider = injector.Resolve<InventoryProvider>();
}

void CaringFoodDisplay::OnEnable() {
    // Without injected services there is nothing to subscribe to, and Refresh would dereference a
    // null pointer.
    if (!_caringFeedingServices) {
        return;
    }
    _caringFeedingServices->SelectedItemSwitchedEvent().Subscribe(this,
                                                                  &CaringFoodDisplay::OnSelectedItemSwitched);
    // Catches up with picks made or cleared while the component was disabled and not listening.
    Refresh();
}

void CaringFoodDisplay::OnDisable() {
    if (_caringFeedingServices) {
        _caringFeedingServices->SelectedItemSwitchedEvent().Unsubscribe(
            this, &CaringFoodDisplay::OnSelectedItemSwitched);
    }
}

void CaringFoodDisplay::OnSelectedItemSwitched(CaringFeedingServices* /*sender*/,
                                               const engine::EmptyArgs& /*args*/) {
    Refresh();
}

void CaringFoodDisplay::Refresh() {
    const std::string selected = _caringFeedingServices->SelectedItemId().value_or(std::string());
    // The switch event is also raised for an unchanged id; this keeps the present model instead of
    // rebuilding it.
    if (selected == _displayedItemId) {
        return;
    }
    if (engine::scene::GameObject* shown = _displayedModel.Get()) {
        shown->SetActive(false);
        GetScene().Destroy(*shown);
    }
    _displayedModel.Reset();
    // Cleared before the checks below, so a pick that fails one of them leaves no model and is
    // tried again at the next refresh.
    _displayedItemId.clear();
    if (selected.empty()) {
        return;
    }
    const auto itemTemplate = _inventoryProvider->GetItemTemplate(selected);
    if (!itemTemplate) {
        engine::Log::Error("ItemTemplate with Id `{0}` does not exist", selected);
        return;
    }
    if (itemTemplate->ItemType != ItemType::Food) {
        engine::Log::Error("ItemTemplate with Id `{0}` is of type `{1}", selected,
                           std::string(engine::json::EnumName(itemTemplate->ItemType).value_or("")));
        return;
    }
    engine::scene::Scene& scene = GetScene();
    if (itemTemplate->ItemPrefab.empty() || !scene.Templates().Contains(itemTemplate->ItemPrefab)) {
        engine::Log::Error("ItemTemplate with Id `{0}` has no model", selected);
        return;
    }
    engine::scene::GameObject& model =
        _container->InstantiateTemplate(itemTemplate->ItemPrefab, _foodParent.Get());
    // Zero position and the identity rotation (w = 1) put the model exactly on the food parent,
    // whatever offset its template carries.
    model.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    model.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _displayedModel = &model;
    _displayedItemId = selected;
}

} // namespace game
