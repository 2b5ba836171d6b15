#pragma once

#include "game/UIControl/UiOverlayObjectTemplate.h"

namespace engine::scene {
class GameObject;
class TemplateRegistry;
} // namespace engine::scene

namespace scene {

inline constexpr const char* CurrencyOverlayTemplateName = "CurrencyOverlay";

// The currency overlay (Currency; inherits transitions): inside the safe area, a bar across the top
// between the top bar's buttons with the coin balance ("Coins/Count") and the diamond balance
// ("Diamonds/Count"), each after its icon.
void BuildCurrencyOverlayTemplate(engine::scene::GameObject& root);

// Registers the template above.
void RegisterCurrencyOverlayTemplate(engine::scene::TemplateRegistry& registry);
// Its entry for the UiObjectProvider of the UI root.
game::UiOverlayObjectTemplate CurrencyOverlayObjectTemplate();

} // namespace scene
