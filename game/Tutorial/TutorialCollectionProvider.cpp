/*
 * Instantiates the tutorial templates under its own object and hands the resulting collections to
 * the controller. Inject must run before OnInjected, which uses the container to fill
 * _tutorialInstances and then schedules Register for the next frame. The order of _tutorialPrefabs
 * carries through to SetTutorials and so decides which startable tutorial comes first.
 */
#include "game/Tutorial/TutorialCollectionProvider.h"

#include "engine/async/Delay.h"
#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/Tutorial/TutorialController.h"
#include "game/Tutorial/TutorialStepsCollection.h"

namespace game {

namespace {

engine::Task<void> RegisterNextFrame(engine::scene::Handle<TutorialCollectionProvider> provider,
                                     engine::CancellationToken token,
                                     std::function<void()> registerTutorials) {
    co_await engine::NextFrame(token);
    // The callback captures a raw this pointer, so it may run only if the provider outlived the
    // wait.
    if (provider.IsAlive()) {
        registerTutorials();
    }
}

} // namespace

void TutorialCollectionProvider::Inject(engine::di::Injector& injector) {
    _container = &injector.GetContainer();
    _tutorialController = injector.Resolve<TutorialController>();
}

void TutorialCollectionProvider::OnInjected() {
    for (const std::string& name : _tutorialPrefabs) {
        engine::scene::GameObject& instance = _container->InstantiateTemplate(name, &GetGameObject());
        if (auto* tutorial = instance.GetComponent<TutorialStepsCollection>()) {
            _tutorialInstances.emplace_back(tutorial);
        } else {
            // A template without the component is logged and left out of the registration; the
            // loop goes on.
            engine::Log::Error("The tutorial template `{0}` has no TutorialStepsCollection", name);
        }
    }
    RegisterNextFrame(engine::scene::Handle<TutorialCollectionProvider>(this), GetDestroyCancellationToken(),
                      [this] { Register(); })
        .Forget();
}

void TutorialCollectionProvider::Register() {
    std::vector<TutorialStepsCollection*> tutorials;
    for (const auto& instance : _tutorialInstances) {
        // Instances destroyed during the wait are dropped here.
        if (TutorialStepsCollection* tutorial = instance.Get()) {
            tutorials.push_back(tutorial);
        }
    }
    _tutorialController->SetTutorials(tutorials);
}

} // namespace game
