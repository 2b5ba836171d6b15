#pragma once

#include "game/Tutorial/TutorialTooltipLocationType.h"

#include <string>
#include <vector>

namespace game {
class TutorialStepsCollection;
}

namespace engine::scene {
class GameObject;
class Scene;
class TemplateRegistry;
} // namespace engine::scene

namespace scene {

inline constexpr const char* ChatTutorialTemplateName = "ChatTutorial";
inline constexpr const char* ChatTutorialId = "ChatTutorial";
inline constexpr const char* CaringTutorialTemplateName = "CaringTutorial";
inline constexpr const char* CaringTutorialId = "CaringTutorial";
inline constexpr const char* ShopTutorialTemplateName = "ShopTutorial";
inline constexpr const char* ShopTutorialId = "ShopTutorial";
// The food the shop's tutorial leads the player to buy.
inline constexpr const char* TutorialFoodItemId = "food_apple";
inline constexpr float TutorialTooltipWidth = 700;
inline constexpr const char* TutorialTooltipTemplateName = "TutorialTooltip";
inline constexpr const char* TutorialCursorTemplateName = "TutorialCursor";
inline constexpr const char* TutorialOccluderTemplateName = "TutorialOccluder";

// Makes `root` the tutorial `id`, with a never-played start condition and no steps yet.
game::TutorialStepsCollection& AddNeverPlayedTutorial(engine::scene::GameObject& root, const std::string& id);

// The first-run tutorials, in the order the game starts them.
std::vector<std::string> FirstRunTutorialTemplates();

// The tutorials and the tooltip box, the pointing cursor and the occluder.
void RegisterTutorialTemplates(engine::scene::TemplateRegistry& registry);

// The tooltip box, the cursor and the occluder at rest under `popUps`, and the object that makes the
// first-run tutorials.
void BuildTutorialObjects(engine::scene::Scene& scene, engine::scene::GameObject& popUps);

// Makes `highlighted` the tooltip location of `type`: the tooltip box and the cursor go to a new anchor
// above it ("<name>TutorialAnchor", in its parent, or in `anchorParent` when given: a parent that lays out
// its children would move it).
void AddTutorialTooltipLocation(engine::scene::GameObject& highlighted,
                                game::TutorialTooltipLocationType type,
                                engine::scene::GameObject* anchorParent = nullptr);

} // namespace scene
