/*
 * Keeps one built scenery in step with the loader's type: one build on injection, then a rebuild
 * for each change event until the component is destroyed. The template name comes from the type,
 * and the container creates the object under the parent with its dependencies injected.
 */
#include "game/WorldVisuals/Scenery/SceneryInWorld.h"

#include "engine/di/Container.h"
#include "engine/scene/Scene.h"

#include <stdexcept>

namespace game {

void SceneryInWorld::Inject(engine::di::Injector& injector) {
    _container = &injector.GetContainer();
    _sceneryLoader = injector.Resolve<SceneryLoader>();
}

void SceneryInWorld::OnInjected() {
    ReloadScenery();
    _sceneryLoader->SceneryChangedEvent().Subscribe(this, &SceneryInWorld::OnSceneryChanged);
}

void SceneryInWorld::OnDestroy() {
    // The loader is null when the component is destroyed without having been injected.
    if (_sceneryLoader) {
        _sceneryLoader->SceneryChangedEvent().Unsubscribe(this, &SceneryInWorld::OnSceneryChanged);
    }
}

void SceneryInWorld::OnSceneryChanged(SceneryLoader* /*sender*/, const engine::EmptyArgs& /*args*/) {
    ReloadScenery();
}

const std::string& SceneryInWorld::TemplateFor(SceneryType sceneryType) const {
    switch (sceneryType) {
    case SceneryType::Default:
        return _defaultScenery;
    case SceneryType::Kitchen:
        return _kitchenScenery;
    case SceneryType::Bathroom:
        return _bathroomScenery;
    case SceneryType::None:
        break;
    }
    throw std::invalid_argument("sceneryType");
}

void SceneryInWorld::ReloadScenery() {
    if (engine::scene::GameObject* previous = _loadedSceneryObject.Get()) {
        // The old scenery goes before the new template is chosen, so a type without a template
        // throws with no built scenery left.
        GetScene().Destroy(*previous);
        _loadedSceneryObject.Reset();
    }
    const std::string& templateName = TemplateFor(_sceneryLoader->LoadedSceneryType());
    _loadedSceneryObject = &_container->InstantiateTemplate(templateName, _sceneryParent.Get());
}

} // namespace game
