/*
 * Looks up trait badges in the source registered last. The source's list is read on each call, so
 * badges set on it later are found without registering again.
 */
#include "game/NpcSelection/NpcAttributeScriptableObjectProvider.h"

#include "game/NpcSelection/NpcAttributeScriptableObjectSource.h"

namespace game {

void NpcAttributeScriptableObjectProvider::RegisterSource(NpcAttributeScriptableObjectSource& source) {
    _source = &source;
}

std::shared_ptr<const NpcAttributeInfoScriptableObject>
NpcAttributeScriptableObjectProvider::GetNpcAttributeInfo(const std::string& attributeName) const {
    const NpcAttributeScriptableObjectSource* source = _source.Get();
    if (!source) {
        return nullptr;
    }
    for (const auto& attribute : source->Attributes()) {
        // Null entries in the authored list are passed over.
        if (attribute && attribute->AttributeName == attributeName) {
            return attribute;
        }
    }
    return nullptr;
}

} // namespace game
