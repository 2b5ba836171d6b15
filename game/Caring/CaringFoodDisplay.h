#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine::di {
class Container;
}

namespace game {

class CaringFeedingServices;
class InventoryProvider;

// Shows the model of the food item picked for feeding at the food spot, while one is picked.
class CaringFoodDisplay : public engine::scene::Component {
public:
    // Editor value: where the model goes.
    void SetFoodParent(engine::scene::GameObject* parent) { _foodParent = parent; }

    engine::scene::GameObject* GetDisplayedModel() const { return _displayedModel.Get(); }
    const std::string& GetDisplayedItemId() const { return _displayedItemId; }

    void Inject(engine::di::Injector& injector) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void OnSelectedItemSwitched(CaringFeedingServices* sender, const engine::EmptyArgs& args);

    engine::scene::Handle<engine::scene::GameObject> _foodParent;
    engine::scene::Handle<engine::scene::GameObject> _displayedModel;
    std::string _displayedItemId;

    engine::di::Container* _container = nullptr;
    CaringFeedingServices* _caringFeedingServices = nullptr;
    InventoryProvider* _inventoryProvider = nullptr;
};

} // namespace game
