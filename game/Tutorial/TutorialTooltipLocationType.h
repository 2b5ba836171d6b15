/*
 * Names the places a step can point at and turns each into text for log and exception messages.
 * The type is also the key of the location registry, so two places that must be registered at the
 * same time need two values.
 */
#pragma once

#include <string_view>

namespace game {

// Where a step's tooltip and highlight go; None means no tooltip.
enum class TutorialTooltipLocationType {
    // The numbers are written out, so adding or moving a name does not shift the others. A new
    // place takes an unused number and also needs a case in ToName.
    None = 0,
    NpcMessageInputField = 1,
    NpcMessageResponse = 2,
    NpcMessageGeneral = 3,
    NpcContinueFromMessaging = 4,
    ActivityMenuButton = 5,
    ActivityButton = 6,
    // The caring and shop tutorials' places.
    CaringMenuButton = 7,
    CaringSlot = 8,
    CaringRoom = 9,
    ShopMenuButton = 10,
    ShopCategoryButton = 11,
    ShopItem = 12,
    ShopBuyButton = 13,
};

// The returned views refer to string literals and stay valid for the whole run.
constexpr std::string_view ToName(TutorialTooltipLocationType type) {
    switch (type) {
    case game::TutorialTooltipLocationType::None:
        return "None";
    case TutorialTooltipLocationType::NpcMessageInputField:
        return "NpcMessageInputField";
    case TutorialTooltipLocationType::NpcMessageResponse:
        return "NpcMessageResponse";
    case TutorialTooltipLocationType::NpcMessageGeneral:
        return "NpcMessageGeneral";
    case TutorialTooltipLocationType::NpcContinueFromMessaging:
        return "NpcContinueFromMessaging";
    case TutorialTooltipLocationType::ActivityMenuButton:
        return "ActivityMenuButton";
    case TutorialTooltipLocationType::ActivityButton:
        return "ActivityButton";
    case TutorialTooltipLocationType::CaringMenuButton:
        return "CaringMenuButton";
    case TutorialTooltipLocationType::CaringSlot:
        return "CaringSlot";
    case TutorialTooltipLocationType::CaringRoom:
        return "CaringRoom";
    case TutorialTooltipLocationType::ShopMenuButton:
        return "ShopMenuButton";
    case TutorialTooltipLocationType::ShopCategoryButton:
        return "ShopCategoryButton";
    case TutorialTooltipLocationType::ShopItem:
        return "ShopItem";
    case TutorialTooltipLocationType::ShopBuyButton:
        return "ShopBuyButton";
    }
    // Reached by a value without a case, such as 14 cast to the type; the switch has no default
    // label, which lets compilers warn about a missing enumerator.
    return "Unknown";
}

} // namespace game
