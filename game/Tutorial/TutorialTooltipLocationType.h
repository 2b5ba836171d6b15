#pragma once

#include <string_view>

namespace game {

// Where a step's tooltip and highlight go; None means no tooltip.
enum class TutorialTooltipLocationType {
    None = 0,
    NpcMessageInputField = 1,
    NpcMessageResponse = 2,
    NpcMessageGeneral = 3,
    NpcContinueFromMessaging = 4,
    ActivityMenuButton = 5,
    ActivityButton = 6,
};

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
    }
    return "Unknown";
}

} // namespace game
