#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace game {

// Activates or deactivates the object when it still exists; an empty handle does nothing.
inline void SetActive(const engine::scene::Handle<engine::scene::GameObject>& object, bool active) {
    if (engine::scene::GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

} // namespace game
