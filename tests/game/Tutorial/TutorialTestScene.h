#pragma once

#include "engine/di/Container.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/Tutorial/StartConditions/TutorialNeverPlayedCondition.h"
#include "game/Tutorial/TutorialController.h"
#include "game/Tutorial/TutorialEventsListener.h"
#include "game/Tutorial/TutorialSkipCondition.h"
#include "game/Tutorial/TutorialStepBase.h"
#include "game/Tutorial/TutorialStepsCollection.h"
#include "game/Tutorial/TutorialTooltipLocationProvider.h"
#include "game/Tutorial/TutorialTooltipViewProvider.h"
#include "scene/Tutorial/TutorialTemplates.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "tests/game/support/CompanionServices.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <string>
#include <vector>

namespace testsupport {

// A step that completes when told (or inside its start), and logs its start and finish.
class ManualTutorialStep final : public game::TutorialStepBase {
public:
    bool CompleteOnStart = false;
    std::vector<std::string>* Log = nullptr;

    void Complete() { OnTutorialStepCompleted(); }

protected:
    void TutorialStepStartedInternal() override {
        Write("start ");
        if (CompleteOnStart) {
            OnTutorialStepCompleted();
        }
    }
    void TutorialStepFinishedInternal() override { Write("finish "); }

private:
    void Write(const std::string& what) {
        if (Log) {
            Log->push_back(what + GetGameObject().GetName());
        }
    }
};

// A skip condition with a fixed answer.
class FixedSkipCondition final : public game::TutorialSkipCondition {
public:
    bool Answer = false;
    bool CanSkipStep() override { return Answer; }
};

// The tutorial services over a signed-in player-data provider and the companion selection, in a scene whose
// container injects what is added to it.
class TutorialTest : public CompanionServicesTest {
protected:
    ~TutorialTest() override { Scene.SetInjector(nullptr); }

    // Binds the tutorial services after the fixture's own (bound before, they hear fetches first) and
    // runs the container.
    void Start() {
        container.Bind<game::TutorialController>()
            .FromFactory([this](engine::di::Injector&) {
                return std::make_unique<game::TutorialController>(Mixpanel, Endpoints.SetTutorialDataStatus,
                                                                  Provider, Endpoints.Auth, Facebook,
                                                                  Preferences);
            })
            .NonLazy();
        container.Bind<game::TutorialTooltipLocationProvider>();
        container.Bind<game::TutorialEventsListener>();
        container.Bind<game::TutorialTooltipViewProvider>();
        container.Bind<engine::TweenManager>().FromInstance(Tweens);
        container.SetScene(&Scene);
        container.Run();
        Scene.SetInjector(&container);
        Controller = container.Resolve<game::TutorialController>();
        Locations = container.Resolve<game::TutorialTooltipLocationProvider>();
        Listener = container.Resolve<game::TutorialEventsListener>();
        Controller->TutorialStepUpdatedEvent().Subscribe(
            [this](game::TutorialController*, const game::TutorialStepUpdatedArgs& args) {
                Updates.push_back(args.CurrentStep ? args.CurrentStep->GetGameObject().GetName() : "none");
            });
    }

    // A tutorial object with a never-played condition and no steps yet.
    game::TutorialStepsCollection& AddTutorial(const std::string& id) {
        return scene::AddNeverPlayedTutorial(Scene.CreateObject(id), id);
    }
    // Adds a step of kind T on a child object named `name`.
    template <class T = ManualTutorialStep>
    T& AddStep(game::TutorialStepsCollection& tutorial, const std::string& name) {
        engine::scene::GameObject& object = Scene.CreateObject(name, &tutorial.GetGameObject());
        T& step = object.AddComponent<T>();
        if constexpr (std::is_same_v<T, ManualTutorialStep>) {
            step.Log = &StepLog;
        }
        tutorial.Steps.emplace_back(&step);
        return step;
    }
    // A tutorial of `count` manual steps named S0, S1, ...
    game::TutorialStepsCollection& AddManualTutorial(const std::string& id, int count) {
        game::TutorialStepsCollection& tutorial = AddTutorial(id);
        for (int i = 0; i < count; ++i) {
            AddStep(tutorial, "S" + std::to_string(i));
        }
        return tutorial;
    }
    ManualTutorialStep& Step(game::TutorialStepsCollection& tutorial, int index) {
        return dynamic_cast<ManualTutorialStep&>(*tutorial.StepAt(index));
    }

    // Player data whose tutorial progress is this JSON object (none: no section).
    static std::string Progress(const std::string& steps) {
        return steps.empty() ? "{}"
                             : R"({"TutorialStatusData":{"TutorialLastCompletedSteps":)" + steps + "}}";
    }
    // Bodies of the progress posts sent so far.
    std::vector<std::string> SavedProgress() const {
        std::vector<std::string> bodies;
        for (const auto& request : Http.Requests()) {
            if (request.Url == Endpoints.SetTutorialDataStatus.EndpointLink()) {
                bodies.push_back(request.Body.value_or(""));
            }
        }
        return bodies;
    }
    std::vector<std::string> TrackedTutorialEvents() const {
        std::vector<std::string> calls;
        for (const auto& call : Mixpanel.Calls) {
            if (call.find("Tutorial") != std::string::npos) {
                calls.push_back(call);
            }
        }
        return calls;
    }

    RecordingMixpanel Mixpanel;
    sdk::FakeFacebookSdk Facebook;
    engine::MemoryPreferences Preferences;
    engine::TweenManager Tweens{Loop};
    // The scene ends before the container, whose services its components call when they end.
    engine::di::Container container{&Loop};
    engine::scene::Scene Scene{Loop};
    game::TutorialController* Controller = nullptr;
    game::TutorialTooltipLocationProvider* Locations = nullptr;
    game::TutorialEventsListener* Listener = nullptr;
    std::vector<std::string> Updates;
    std::vector<std::string> StepLog;
};

} // namespace testsupport
