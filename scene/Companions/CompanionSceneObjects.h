#pragma once

#include "engine/scene/Scene.h"
#include "game/NpcSelection/NpcAttributeScriptableObjectSource.h"
#include "game/NpcSelection/NpcScriptableObjectProvider.h"
#include "game/NpcSelection/NpcSelectionController.h"
#include "game/NpcSelection/NpcSelectionTransformController.h"
#include "game/NpcVisual/Expressions/NpcAnimationPresetProvider.h"
#include "game/NpcVisual/Expressions/NpcGenericAnimatorProvider.h"
#include "game/UI/MainMenu/ActivitiesProviderObject.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace scene {

// The authored companion data: definitions, trait badges and activity templates, in authored order; the
// expression presets and the companions' common animator controller.
struct CompanionContent {
    game::NpcScriptableObjectList Definitions;
    game::NpcAttributeInfoList Attributes;
    game::ActivityTemplateList Activities;
    game::NpcEmotionPresetList ReactionPresets;
    game::NpcMoodPresetList MoodPresets;
    std::shared_ptr<const engine::animation::AnimatorController> AnimatorController;
};

// The content files the scene lists, relative to the content root.
const std::vector<std::string>& NpcDefinitionAddresses();
const std::vector<std::string>& NpcAttributeAddresses();
const std::vector<std::string>& ActivityTemplateAddresses();
inline constexpr const char* ReactionPresetsAddress = "npcs/expressions/reactions.json";
inline constexpr const char* MoodPresetsAddress = "npcs/expressions/moods.json";
inline constexpr const char* CompanionAnimatorAddress = "npcs/expressions/companion_animator.json";

// Reads every listed file. Throws for a missing or unreadable one.
CompanionContent LoadCompanionContent(const std::filesystem::path& contentRoot);

struct CompanionSceneObjects {
    game::NpcScriptableObjectProvider* NpcScriptableObjectProvider = nullptr;
    game::NpcAttributeScriptableObjectSource* NpcAttributeSource = nullptr;
    game::ActivitiesProviderObject* ActivitiesProviderObject = nullptr;
    game::NpcAnimationPresetProvider* NpcAnimationPresetProvider = nullptr;
    game::NpcGenericAnimatorProvider* NpcGenericAnimatorProvider = nullptr;
    game::NpcSelectionController* NpcSelectionController = nullptr;
    game::NpcSelectionTransformController* NpcSelectionTransformController = nullptr;
    // Where the room's companion model stands.
    engine::scene::GameObject* NpcContainer = nullptr;
};

// Adds the companion objects to a scene being built and registers the companion model, hat and particle
// templates: "Companions" (the definitions, trait badges, activities, expression presets and the common
// animator controller) and "Room/NpcLocation/NpcContainer" (the room's companion, turned by the
// orientation). The definitions and presets providers are scene references of GlobalBindsInstaller.
CompanionSceneObjects BuildCompanionObjects(engine::scene::Scene& scene, const CompanionContent& content);

} // namespace scene
