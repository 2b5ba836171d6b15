#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/World/Interactable/WorldInteractionArgs.h"

namespace game {

class GameScreenController;
class WorldInteractableObject;

// The behaviour of a touchable room object: it registers with its object when injected (kinds that
// override OnInjected or OnDestroy call these first), asks the object to refresh its outline when it
// starts, and unregisters when destroyed.
class WorldInteractableObjectListener : public engine::scene::Component {
public:
    // Editor value: the object it listens on.
    void SetWorldInteractableObject(WorldInteractableObject* object);
    WorldInteractableObject* GetWorldInteractableObject() const { return _worldInteractableObject.Get(); }

    virtual void Interact(const WorldInteractionArgs& args) = 0;
    virtual bool IsInteractable() = 0;

    void OnInjected() override;
    void Start() override;
    void OnDestroy() override;

protected:
    // Asks the object to outline itself or stop, as its listeners are usable now.
    void RefreshInteractableStatus();
    // The caring screen is the active screen.
    static bool IsCaringScreenActive(const GameScreenController* gameScreenController);

private:
    engine::scene::Handle<WorldInteractableObject> _worldInteractableObject;
};

} // namespace game
