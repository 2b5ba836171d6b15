#pragma once

namespace engine::scene {
class GameObject;
class TemplateRegistry;
} // namespace engine::scene

namespace scene {

inline constexpr const char* RequirementsSlotTemplateName = "RequirementsSlot";
inline constexpr const char* NpcAttributeBadgeTemplateName = "NpcAttributeBadge";

// The companion selection's root view: the browsed companion's name, description and trait badges, the
// browse buttons, the available group (Select label, Continue) and the locked group (Unlock label, the
// button opening the unlock panel), the unlock panel and the purchase animation.
void BuildNpcSelectViewTemplate(engine::scene::GameObject& root);
// The price rows of the unlock panel and the trait badges.
void RegisterNpcSelectTemplates(engine::scene::TemplateRegistry& registry);

} // namespace scene
