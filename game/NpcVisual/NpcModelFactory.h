#pragma once

#include "game/NpcSelection/NpcScriptableObjectProvider.h"
#include "game/NpcVisual/NpcInstantiationArgs.h"
#include "game/NpcVisual/NpcModel.h"

#include <optional>
#include <string>

namespace engine::di {
class Container;
}
namespace engine::scene {
class GameObject;
}

namespace game {

// The one way to build a companion model: its definition's template, instantiated through the container
// so that its components are injected, then initialised.
class NpcModelFactory {
public:
    NpcModelFactory(engine::di::Container& container,
                    NpcScriptableObjectProvider& npcScriptableObjectProvider);

    // Builds the model of the companion under `parent` (the scene root when null). Throws
    // std::invalid_argument "NpcId does not have an associated NpcScriptableObject" for an id without
    // definition (nothing is built), and std::logic_error for a template without NpcModel at its root.
    NpcModel& InstantiateNpcModel(const std::string& npcId, engine::scene::GameObject* parent,
                                  std::optional<NpcInstantiationArgs> npcInstantiationArgs = std::nullopt);

private:
    engine::di::Container& _container;
    NpcScriptableObjectProvider& _npcScriptableObjectProvider;
};

} // namespace game
