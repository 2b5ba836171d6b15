/*
 * Turns a companion id into a ready model in a fixed order: find the definition, instantiate its
 * template, check the root, initialise the parts, then start automated emotions if asked. Both
 * failures throw, so a returned reference is always to an initialised model.
 */
#include "game/NpcVisual/NpcModelFactory.h"

#include "engine/di/Container.h"
#include "engine/text/Format.h"
#include "game/NpcVisual/Expressions/NpcEmotionController.h"

#include <stdexcept>

namespace game {

NpcModelFactory::NpcModelFactory(engine::di::Container& container,
                                 NpcScriptableObjectProvider& npcScriptableObjectProvider)
    : _container(container), _npcScriptableObjectProvider(npcScriptableObjectProvider) {}

NpcModel& NpcModelFactory::InstantiateNpcModel(const std::string& npcId, engine::scene::GameObject* parent,
                                               std::optional<NpcInstantiationArgs> npcInstantiationArgs) {
    const auto definition = _npcScriptableObjectProvider.GetNpcScriptableObject(npcId);
    if (!definition) {
        throw std::invalid_argument("NpcId does not have an associated NpcScriptableObject");
    }
    engine::scene::GameObject& root = _container.InstantiateTemplate(definition->NpcModel, parent);
    NpcModel* model = root.GetComponent<NpcModel>();
    if (!model) {
        // Removed before the throw, so a wrong template leaves no stray object in the scene. The
        // message can still name the template, as that name belongs to the definition.
        root.GetScene().DestroyImmediate(root);
        throw std::logic_error(engine::Format(
            "The companion model template `{0}` has no NpcModel at its root", definition->NpcModel));
    }
    model->InitializeNpc();
    // Comes after InitializeNpc, so the emotion controller starts on initialised parts. Without
    // arguments, automated emotions are not enabled here.
    if (npcInstantiationArgs && npcInstantiationArgs->EnableEmotionController()) {
        if (NpcEmotionController* emotions = model->NpcEmotionController()) {
            emotions->EnableAutomatedEmotions();
        }
    }
    return *model;
}

} // namespace game
