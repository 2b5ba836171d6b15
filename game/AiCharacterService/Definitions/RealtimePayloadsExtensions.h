#pragma once

#include "game/AiCharacterService/Definitions/RealtimePayloads.h"

#include <string_view>

namespace game {

class RealtimePayloadsExtensions {
public:
    // The "type" of a realtime message kind. Throws std::out_of_range naming "payload" for a value
    // outside the enumeration.
    static std::string_view Type(RealtimePayloads payload);
};

} // namespace game
