#pragma once

#include "game/World/Interactable/WorldInteractionArgs.h"

namespace game {

// Something in the room that a press can reach.
class IWorldInteractable {
public:
    virtual ~IWorldInteractable() = default;
    virtual void TryInteract(const WorldInteractionArgs& args) = 0;
    virtual bool IsInteractable() = 0;
    // Higher wins when several lie under one press.
    virtual int GetInteractionPriority() = 0;
};

} // namespace game
