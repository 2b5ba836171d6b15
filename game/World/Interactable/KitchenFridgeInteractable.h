#pragma once

#include "engine/events/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/Screens/GameScreenUpdatedArgs.h"
#include "game/World/Interactable/WorldInteractableObjectListener.h"

#include <vector>

namespace engine {
class TweenManager;
}

namespace game {

class CaringViewServices;
class GameScreen;

// The kitchen's fridge: on the caring screen a touch opens or closes the food list, and its doors turn
// open (or shut) whenever the food list opens (or closes).
class KitchenFridgeInteractable : public WorldInteractableObjectListener {
public:
    // Editor values.
    void SetKitchenDoorObjects(const std::vector<engine::scene::GameObject*>& doors);
    // Degrees about the door's vertical axis when open.
    void SetOpenFridgeDoorYRotation(float degrees) { _openFridgeDoorYRotation = degrees; }
    void SetAnimationDuration(float seconds) { _animationDuration = seconds; }

    bool IsOpen() const { return _isOpen; }

    void Interact(const WorldInteractionArgs& args) override;
    bool IsInteractable() override;

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

private:
    void OnGameScreenUpdated(GameScreen* sender, const GameScreenUpdatedArgs& args);
    void OnFoodInventoryVisibilityUpdated(CaringViewServices* sender, const bool& visible);
    void StopDoors();

    std::vector<engine::scene::Handle<engine::scene::GameObject>> _kitchenDoorObjects;
    float _openFridgeDoorYRotation = -90.0f;
    float _animationDuration = 0.3f;
    bool _isOpen = false;

    GameScreenController* _gameScreenController = nullptr;
    CaringViewServices* _caringViewServices = nullptr;
    engine::TweenManager* _tweens = nullptr;
    // The screen controller, a scene object, may go first at scene end.
    engine::Event<GameScreenUpdatedArgs, GameScreen>::ScopedConnection _gameScreenUpdated;
    engine::Event<bool, CaringViewServices>::ScopedConnection _foodInventoryVisibilityUpdated;
};

} // namespace game
