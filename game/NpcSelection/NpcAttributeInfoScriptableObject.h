#pragma once

#include "engine/json/JsonCodec.h"
#include "game/Utils/SerializableGradient.h"

#include <string>

namespace game {

// The badge look of one personality trait.
struct NpcAttributeInfoScriptableObject {
    // The key matched against trait texts, and the badge text.
    std::string AttributeName;
    SerializableGradient AttributeBackgroundGradient;
    // Sprite handle.
    std::string AttributeIcon;

    static constexpr auto JsonRecord() {
        using engine::json::Member;
        return engine::json::Record<NpcAttributeInfoScriptableObject>(
            "NpcAttributeInfoScriptableObject",
            Member("AttributeName", &NpcAttributeInfoScriptableObject::AttributeName),
            Member("AttributeBackgroundGradient",
                   &NpcAttributeInfoScriptableObject::AttributeBackgroundGradient),
            Member("AttributeIcon", &NpcAttributeInfoScriptableObject::AttributeIcon));
    }
};

} // namespace game
