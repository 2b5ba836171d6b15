#pragma once

#include "engine/scene/Component.h"
#include "game/NpcSelection/NpcScriptableObject.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

using NpcScriptableObjectList = std::vector<std::shared_ptr<const NpcScriptableObject>>;

// Scene component holding the authored companion definitions, in authored order.
class NpcScriptableObjectProvider : public engine::scene::Component {
public:
    void SetNpcScriptableObjects(NpcScriptableObjectList npcScriptableObjects);

    // Null for an empty id; else the first definition with that id (ordinal comparison), or null.
    std::shared_ptr<const NpcScriptableObject> GetNpcScriptableObject(const std::string& npcId) const;
    bool NpcScriptableObjectExists(const std::string& npcId) const;
    // A new list of every definition, in order.
    NpcScriptableObjectList GetAllNpcScriptableObjects() const { return _npcScriptableObjects; }

private:
    NpcScriptableObjectList _npcScriptableObjects;
};

} // namespace game
