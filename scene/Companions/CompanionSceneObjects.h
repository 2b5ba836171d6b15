#pragma once

#include "engine/scene/Scene.h"
#include "game/NpcSelection/NpcAttributeScriptableObjectSource.h"
#include "game/NpcSelection/NpcScriptableObjectProvider.h"
#include "game/NpcSelection/NpcSelectionController.h"
#include "game/NpcSelection/NpcSelectionTransformController.h"
#include "game/UI/MainMenu/ActivitiesProviderObject.h"

#include <filesystem>
#include <string>
#include <vector>

namespace scene {

// The authored companion data: definitions, trait badges and activity templates, in authored order.
struct CompanionContent {
    game::NpcScriptableObjectList Definitions;
    game::NpcAttributeInfoList Attributes;
    game::ActivityTemplateList Activities;
};

// The content files the scene lists, relative to the content root.
const std::vector<std::string>& NpcDefinitionAddresses();
const std::vector<std::string>& NpcAttributeAddresses();
const std::vector<std::string>& ActivityTemplateAddresses();

// Reads every listed file. Throws for a missing or unreadable one.
CompanionContent LoadCompanionContent(const std::filesystem::path& contentRoot);

struct CompanionSceneObjects {
    game::NpcScriptableObjectProvider* NpcScriptableObjectProvider = nullptr;
    game::NpcAttributeScriptableObjectSource* NpcAttributeSource = nullptr;
    game::ActivitiesProviderObject* ActivitiesProviderObject = nullptr;
    game::NpcSelectionController* NpcSelectionController = nullptr;
    game::NpcSelectionTransformController* NpcSelectionTransformController = nullptr;
    // Where the room's companion model stands.
    engine::scene::GameObject* NpcContainer = nullptr;
};

// Adds the companion objects to a scene being built and registers the companion model templates:
// "Companions" (the definitions, trait badges and activities) and "Room/NpcLocation/NpcContainer" (the
// room's companion, turned by the orientation). The definitions provider is the scene reference of
// GlobalBindsInstaller.
CompanionSceneObjects BuildCompanionObjects(engine::scene::Scene& scene, const CompanionContent& content);

} // namespace scene
