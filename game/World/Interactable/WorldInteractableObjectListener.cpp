/*
 * Ties a listener to the touchable object it is set on: OnInjected registers it, Start then asks
 * for the first outline refresh, and OnDestroy unregisters it. The object is reached through a
 * handle looked up on each call, so with no object set, or once it is gone, these calls do
 * nothing.
 */
#include "game/World/Interactable/WorldInteractableObjectListener.h"

#include "game/Screens/CaringGameScreen.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenExtensions.h"
#include "game/World/Interactable/WorldInteractableObject.h"

namespace game {

void WorldInteractableObjectListener::SetWorldInteractableObject(WorldInteractableObject* object) {
    _worldInteractableObject = object;
}

void WorldInteractableObjectListener::OnInjected() {
    if (WorldInteractableObject* object = _worldInteractableObject.Get()) {
        object->RegisterListener(*this);
    }
}

void WorldInteractableObjectListener::Start() {
    RefreshInteractableStatus();
}

void WorldInteractableObjectListener::OnDestroy() {
    if (WorldInteractableObject* object = _worldInteractableObject.Get()) {
        object->UnregisterListener(*this);
    }
}

void WorldInteractableObjectListener::RefreshInteractableStatus() {
    if (WorldInteractableObject* object = _worldInteractableObject.Get()) {
        object->RefreshInteractableStatus();
    }
}

bool WorldInteractableObjectListener::IsCaringScreenActive(const GameScreenController* gameScreenController) {
    // A null controller gives false before its active screen is asked for.
    return gameScreenController &&
           GameScreenExtensions::IsGameScreenType<CaringGameScreen>(gameScreenController->ActiveGameScreen());
}

} // namespace game
