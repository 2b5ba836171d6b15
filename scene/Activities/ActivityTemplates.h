#pragma once

#include "engine/scene/TemplateRegistry.h"

namespace scene {

inline constexpr const char* ActivitySlotTemplate = "ActivitySlot";
inline constexpr const char* ActivitiesViewTemplate = "ActivitiesView";
inline constexpr const char* ActivityIndicatorTemplate = "ActivityIndicator";

// Registers the activity views:
// - "ActivitySlot": a button (the root) with the labels "Name" and "Description" and the image "Preview";
//   it can be pressed 0.5 s of game time after it shows.
// - "ActivitiesView": the activities screen's content, the slots stacked under "Content".
// - "ActivityIndicator": the chat's indicator "Indicator" (hidden until an activity starts) with the
//   image "Icon", the label "Name" and the button "Close".
void RegisterActivityTemplates(engine::scene::TemplateRegistry& templates);

} // namespace scene
