#pragma once

#include "game/UIControl/UiObjectTemplate.h"

namespace engine::scene {
class TemplateRegistry;
}

namespace scene {

inline constexpr const char* MemoriesViewTemplateName = "MemoriesView";
inline constexpr const char* MemorySlotTemplateName = "MemorySlot";

// Registers the memories screen's templates:
// - "MemoriesView": the root view (UiElementType Memories, with the top bar): the title "Title", the list
//   "List" (a scroll view whose "Viewport/Content" holds the rows) and the empty panel "NoMemories".
// - "MemorySlot": one row, its text in "Description".
void RegisterMemoriesTemplates(engine::scene::TemplateRegistry& registry);

game::UiObjectTemplate MemoriesUiObjectTemplate();

} // namespace scene
