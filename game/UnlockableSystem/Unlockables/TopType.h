/*
 * Defines the top cuts and their JSON names. The table sits outside namespace game because it
 * specialises a template belonging to engine::json.
 */
#pragma once

#include "engine/json/EnumNames.h"

#include <array>

namespace game {

// Outfit top cut.
enum class TopType {
    None = 0,
    Strapless = 1,
    TankTop = 2,
    VNeck = 3,
};

} // namespace game

template <> struct engine::json::EnumNames<game::TopType> {
    static constexpr auto Values = std::to_array<EnumEntry<game::TopType>>({
        {game::TopType::None, "None"},
        {game::TopType::Strapless, "Strapless"},
        {game::TopType::TankTop, "TankTop"},
        {game::TopType::VNeck, "VNeck"},
    });
};
