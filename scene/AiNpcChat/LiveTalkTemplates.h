#pragma once

#include "game/UIControl/UiObjectTemplate.h"

namespace engine::scene {
class TemplateRegistry;
}

namespace scene {

inline constexpr const char* LiveTalkViewTemplateName = "LiveTalkView";

// Registers the live-talk screen's root view "LiveTalkView" (UiElementType LiveTalk): inside "View" the
// subtitle "NpcResponse" and the button "HoldButton" ("Hold To Talk": press and hold to talk).
void RegisterLiveTalkTemplates(engine::scene::TemplateRegistry& registry);

game::UiObjectTemplate LiveTalkUiObjectTemplate();

} // namespace scene
