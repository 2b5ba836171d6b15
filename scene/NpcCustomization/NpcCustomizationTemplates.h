#pragma once

#include "engine/scene/TemplateRegistry.h"
#include "game/UIControl/UiObjectTemplate.h"

namespace scene {

inline constexpr const char* NpcCustomizationViewTemplateName = "NpcCustomizationView";
inline constexpr const char* NpcCustomizationSelectionTemplateName = "NpcCustomizationSelection";

// Registers the outfit screen:
// - "NpcCustomizationView": the root view NpcCustomization with the tabs "Tabs/HatTab", "Tabs/TopTab",
//   "Tabs/BottomTab" and "Tabs/FullBodyTab" (no tab for shoes, which no model wears), the tiles under
//   "Grid", and the button "ContinueButton".
// - "NpcCustomizationSelection": one tile, a button named after its item once set up, with the item's
//   preview, its name ("Name") and the ring "SelectionRing" (a mark that stays on, captioned "Worn"),
//   shown while worn.
void RegisterNpcCustomizationTemplates(engine::scene::TemplateRegistry& registry);

game::UiObjectTemplate NpcCustomizationUiObjectTemplate();

} // namespace scene
