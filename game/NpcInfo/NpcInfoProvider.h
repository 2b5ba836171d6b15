#pragma once

#include "engine/scene/Component.h"
#include "game/NpcSelection/NpcScriptableObject.h"

#include <memory>
#include <string>
#include <utility>

namespace game {

// Names the definition a companion model belongs to; the model's parts read its NpcId.
class NpcInfoProvider : public engine::scene::Component {
public:
    void SetNpcScriptableObject(std::shared_ptr<const game::NpcScriptableObject> npcScriptableObject) {
        _npcScriptableObject = std::move(npcScriptableObject);
    }
    const std::shared_ptr<const game::NpcScriptableObject>& NpcScriptableObject() const {
        return _npcScriptableObject;
    }
    // "" without a definition.
    std::string GetNpcId() const {
        return _npcScriptableObject ? _npcScriptableObject->NpcId : std::string();
    }

private:
    std::shared_ptr<const game::NpcScriptableObject> _npcScriptableObject;
};

} // namespace game
