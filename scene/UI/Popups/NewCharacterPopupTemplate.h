#pragma once

#include "game/UIControl/UiOverlayObjectTemplate.h"

namespace engine::scene {
class TemplateRegistry;
}

namespace scene {

inline constexpr const char* NewCharacterPopupTemplateName = "NewCharacterPopup";

// The NewCharacter overlay: an invitation to meet a new companion, with Unlock and Later.
void RegisterNewCharacterPopupTemplate(engine::scene::TemplateRegistry& registry);
game::UiOverlayObjectTemplate NewCharacterPopupObjectTemplate();

} // namespace scene
