/*
 * Holds the definition list and searches it from the front, so the first of two definitions with
 * the same id wins. Null entries are skipped.
 */
#include "game/NpcSelection/NpcScriptableObjectProvider.h"

#include <utility>

namespace game {

void NpcScriptableObjectProvider::SetNpcScriptableObjects(NpcScriptableObjectList npcScriptableObjects) {
    _npcScriptableObjects = std::move(npcScriptableObjects);
}

std::shared_ptr<const NpcScriptableObject>
NpcScriptableObjectProvider::GetNpcScriptableObject(const std::string& npcId) const {
    // Keeps a definition whose NpcId was left empty from matching an empty id;
    // NpcScriptableObjectExists is false for "" for the same reason.
    if (npcId.empty()) {
        return nullptr;
    }
    for (const auto& definition : _npcScriptableObjects) {
        if (definition && definition->NpcId == npcId) {
            return definition;
        }
    }
    return nullptr;
}

bool NpcScriptableObjectProvider::NpcScriptableObjectExists(const std::string& npcId) const {
    return GetNpcScriptableObject(npcId) != nullptr;
}

} // namespace game
