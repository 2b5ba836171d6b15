#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

// The fixed virtual cameras of the room, one per type. Value 5 is not used.
enum class CameraType {
    None = 0,
    Default = 1,
    NpcTopHalf = 2,
    DecorationEdit = 3,
    NpcCustomizationPreview = 4,
    NpcChatView = 6,
};

} // namespace game

template <> struct engine::json::EnumNames<game::CameraType> {
    static constexpr auto Values = std::to_array<engine::json::EnumEntry<game::CameraType>>({
        {game::CameraType::None, "None"},
        {game::CameraType::Default, "Default"},
        {game::CameraType::NpcTopHalf, "NpcTopHalf"},
        {game::CameraType::DecorationEdit, "DecorationEdit"},
        {game::CameraType::NpcCustomizationPreview, "NpcCustomizationPreview"},
        {game::CameraType::NpcChatView, "NpcChatView"},
    });
};
