#pragma once

#include "engine/scene/Handle.h"
#include "game/NpcSelection/NpcAttributeInfoScriptableObject.h"

#include <memory>
#include <string>

namespace game {

class NpcAttributeScriptableObjectSource;

// The trait badges of the registered scene source.
class NpcAttributeScriptableObjectProvider {
public:
    void RegisterSource(NpcAttributeScriptableObjectSource& source);

    // The first badge whose AttributeName equals the text exactly (case and blanks included), or null.
    std::shared_ptr<const NpcAttributeInfoScriptableObject>
    GetNpcAttributeInfo(const std::string& attributeName) const;

private:
    engine::scene::Handle<NpcAttributeScriptableObjectSource> _source;
};

} // namespace game
