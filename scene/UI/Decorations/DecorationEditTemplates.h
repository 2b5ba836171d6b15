#pragma once

#include "game/UIControl/UiObjectTemplate.h"

namespace engine::scene {
class TemplateRegistry;
}

namespace scene {

inline constexpr const char* DecorationEditViewTemplateName = "DecorationEditView";
inline constexpr const char* DecorationSlotButtonTemplateName = "DecorationSlotButton";
inline constexpr const char* DecorationColorButtonTemplateName = "DecorationColorButton";

// Registers the decoration editor's templates:
// - "DecorationEditView": the editor's root view (UiElementType DecorationEdit, no top bar): "DragArea"
//   (dragging pans the camera), "DecorationBackButton", "Slots" (one "SlotButton_<slot id>" per room
//   slot), "LocationView" (an open slot: "PreviousDecorationButton", "NextDecorationButton" and "Colors",
//   one button per owned colour, named after the colour's id), "SaveDiscardButtons" ("SaveButton",
//   "DiscardButton"), and the pop-ups "ChangesExistPopup" ("SaveAndExitButton", "DiscardAndExitButton",
//   "KeepEditingButton"), "ConfirmDiscardPopup" ("ConfirmDiscardButton", "CancelDiscardButton") and
//   "NoItemPopup" ("ShopButton", "CloseNoItemButton");
// - "DecorationSlotButton" and "DecorationColorButton": a slot's and a colour's button.
void RegisterDecorationEditTemplates(engine::scene::TemplateRegistry& registry);

// The editor's entry for the UiObjectProvider of the UI root.
game::UiObjectTemplate DecorationEditUiObjectTemplate();

} // namespace scene
