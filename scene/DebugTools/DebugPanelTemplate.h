#pragma once

namespace engine::scene {
class TemplateRegistry;
}

namespace scene {

inline constexpr const char* DebugPanelTemplateName = "DebugPanel";

// Registers "DebugPanel", the debug panel (gone from view in a production build): "DebugToggleButton"
// folds "DebugLayout" open and shut; in it "DebugPasswordField" with "SetDebugPasswordButton", the rows
// "AddCoins" and "AddDiamonds" (each a slider "Amount" from 0 to 1000, its "Value" and "AddButton"), and
// the label "KeyboardHeight".
void RegisterDebugPanelTemplate(engine::scene::TemplateRegistry& registry);

} // namespace scene
