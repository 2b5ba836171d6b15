#pragma once

#include "game/UIControl/UiObjectTemplate.h"

#include <string>
#include <vector>

namespace engine::scene {
class TemplateRegistry;
}

namespace scene {

inline constexpr const char* MainMenuViewTemplateName = "MainMenuView";
inline constexpr const char* SettingsViewTemplateName = "SettingsView";

// One button of the main menu that switches to a screen kind (a kind without constructor arguments).
struct MainMenuScreenButton {
    std::string Name;
    std::string Caption;
    std::string KindName;
};

// The main menu's screen buttons, in menu order. "OutfitsButton" and "DecorationButton" come besides
// them, run by the menu view.
const std::vector<MainMenuScreenButton>& MainMenuScreenButtons();

// Registers:
// - "MainMenuView": the root view (UiElementType MainMenu, with the top bar and the balances): the screen
//   buttons above, "OutfitsButton" and "DecorationButton"; "RewardsButton" carries the badge "Badge";
// - "SettingsView": the root view (UiElementType Settings, with the top bar): the toggles "SfxToggle"
//   and "MusicToggle", "NotificationsButton" with its label "NotificationsAllowed", the group
//   "VoiceThreshold" (debug builds) with "ThresholdField" and "SetThresholdButton", "MemoriesButton" and
//   "LogoutButton".
void RegisterMainMenuTemplates(engine::scene::TemplateRegistry& registry);

game::UiObjectTemplate MainMenuUiObjectTemplate();
game::UiObjectTemplate SettingsUiObjectTemplate();

} // namespace scene
