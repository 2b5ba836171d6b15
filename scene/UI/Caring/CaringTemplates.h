#pragma once

#include "game/UIControl/UiObjectTemplate.h"

namespace engine::scene {
class TemplateRegistry;
}

namespace scene {

inline constexpr const char* CaringViewTemplateName = "CaringView";
inline constexpr const char* CaringCoinPopUpTemplateName = "CaringCoinPopUp";
inline constexpr const char* CaringExperiencePopUpTemplateName = "CaringExperiencePopUp";
inline constexpr const char* CaringMultiplierPopUpTemplateName = "CaringMultiplierPopUp";
// The cure item of the caring screen's cure button.
inline constexpr const char* CureItemId = "care_medicine";

// The caring screen (with its food list's slot template) and the reward pop-ups.
void RegisterCaringTemplates(engine::scene::TemplateRegistry& registry);
game::UiObjectTemplate CaringUiObjectTemplate();

} // namespace scene
