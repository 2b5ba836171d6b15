/*
 * Reads the authored companion records into shared objects and then hands them to the components
 * of a scene. LoadCompanionContent follows the address lists in order, and BuildCompanionObjects
 * passes the result to the providers on "Companions", nests the room's container and registers the
 * templates. Loading comes first, since building works from the content it is given and reads no
 * files. The returned struct holds plain pointers into the scene, so it does not keep those
 * objects alive.
 */
#include "scene/Companions/CompanionSceneObjects.h"

#include "scene/Companions/NpcModelTemplates.h"
#include "scene/ContentRecords.h"

#include <glm/glm.hpp>

namespace scene {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The order here becomes the order of Definitions.
const std::vector<std::string>& NpcDefinitionAddresses() {
    static const std::vector<std::string> addresses{"npcs/pebble.json", "npcs/bramble.json",
                                                    "npcs/wisp.json"};
    return addresses;
}

const std::vector<std::string>& NpcAttributeAddresses() {
    static const std::vector<std::string> addresses{
        "npcs/attributes/friendly.json", "npcs/attributes/curious.json",  "npcs/attributes/playful.json",
        "npcs/attributes/calm.json",     "npcs/attributes/cheerful.json", "npcs/attributes/dreamy.json"};
    return addresses;
}

const std::vector<std::string>& ActivityTemplateAddresses() {
    static const std::vector<std::string> addresses{"activities/riddles.json", "activities/story_time.json"};
    return addresses;
}

CompanionContent LoadCompanionContent(const std::filesystem::path& contentRoot) {
    CompanionContent content;
    content.Definitions =
        ReadContentRecords<game::NpcScriptableObject>(contentRoot, NpcDefinitionAddresses());
    content.Attributes =
        ReadContentRecords<game::NpcAttributeInfoScriptableObject>(contentRoot, NpcAttributeAddresses());
    content.Activities = ReadContentRecords<game::ActivityTemplate>(contentRoot, ActivityTemplateAddresses());
    // Unlike the lists above, which hold one record per file, the whole array of presets comes
    // from one file. The elements are moved into shared records of their own, in file order.
    for (auto& preset : engine::json::ReadOrThrow<std::vector<game::NpcEmotionPresetScriptableObject>>(
             ReadContentText(contentRoot, ReactionPresetsAddress))) {
        content.ReactionPresets.push_back(
            std::make_shared<const game::NpcEmotionPresetScriptableObject>(std::move(preset)));
    }
    for (auto& preset : engine::json::ReadOrThrow<std::vector<game::NpcMoodPresetScriptableObject>>(
             ReadContentText(contentRoot, MoodPresetsAddress))) {
        content.MoodPresets.push_back(
            std::make_shared<const game::NpcMoodPresetScriptableObject>(std::move(preset)));
    }
    content.AnimatorController = engine::animation::AnimatorController::FromJson(
        ReadContentText(contentRoot, CompanionAnimatorAddress));
    return content;
}

// Provider components are filled as soon as they are added. The pointers gathered in `objects` go
// to other code, so a new component needs its field set here too.
CompanionSceneObjects BuildCompanionObjects(engine::scene::Scene& scene, const CompanionContent& content) {
    CompanionSceneObjects objects;
    engine::scene::GameObject& companions = scene.CreateObject("Companions");
    objects.NpcScriptableObjectProvider = &companions.AddComponent<game::NpcScriptableObjectProvider>();
    objects.NpcScriptableObjectProvider->SetNpcScriptableObjects(content.Definitions);
    objects.NpcAttributeSource = &companions.AddComponent<game::NpcAttributeScriptableObjectSource>();
    objects.NpcAttributeSource->SetAttributes(content.Attributes);
    objects.ActivitiesProviderObject = &companions.AddComponent<game::ActivitiesProviderObject>();
    objects.ActivitiesProviderObject->SetActivityTemplates(content.Activities);
    objects.NpcAnimationPresetProvider = &companions.AddComponent<game::NpcAnimationPresetProvider>();
    objects.NpcAnimationPresetProvider->SetPresets(content.ReactionPresets, content.MoodPresets);
    objects.NpcGenericAnimatorProvider = &companions.AddComponent<game::NpcGenericAnimatorProvider>();
    objects.NpcGenericAnimatorProvider->SetAnimatorController(content.AnimatorController);

    engine::scene::GameObject& room = scene.CreateObject("Room");
    engine::scene::GameObject& location = scene.CreateObject("NpcLocation", &room);
    // The offset and the half turn sit on the location, so the container beneath it starts with no
    // placement of its own.
    location.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 2.0f));
    location.GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
    objects.NpcContainer = &scene.CreateObject("NpcContainer", &location);

    objects.NpcSelectionTransformController = &location.AddComponent<game::NpcSelectionTransformController>();
    objects.NpcSelectionTransformController->SetNpcContainer(objects.NpcContainer);
    objects.NpcSelectionTransformController->SetTransitionDuration(0.25f);
    objects.NpcSelectionTransformController->SetRotations(glm::vec3(0.0f), glm::vec3(0.0f, -20.0f, 0.0f));

    // Both controllers hold the same container. Giving them different ones would separate the
    // parent of the companion from the object that the transform controller was given.
    objects.NpcSelectionController = &location.AddComponent<game::NpcSelectionController>();
    objects.NpcSelectionController->SetIsDefaultLocation(true);
    objects.NpcSelectionController->SetNpcParent(objects.NpcContainer);

    // Throws for a definition with an unknown model name. By then the objects above are already in
    // the scene, so a caller that catches it holds a partly built scene.
    RegisterNpcModelTemplates(scene.Templates(), content.Definitions, content.AnimatorController);
    RegisterHatTemplates(scene.Templates());
    RegisterNpcParticleTemplates(scene.Templates());
    return objects;
}

} // namespace scene
