#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class DebugKernel;
class ErrorPopUpHandler;
class FacebookInitializer;
class GameScreenController;
class IFirebaseAppProvider;
class IInitializeOnLaunch;
class IOrvellsFirebaseAuth;
class MixpanelSdkImplementation;

// Drives the start-up of the game's one scene:
//  1. the target frame rate is set to 60 (when the kernel is injected);
//  2. the container has run: the scene context runs the installers, makes the eager services and injects
//     every scene component when the scene loads, so the kernel starts at its Start, in the first frame
//     after the load, once every component has been injected and has subscribed;
//  3. the launch tasks are started in order (the Facebook initialiser, the authentication service's
//     dependency check, the analytics initialiser, then every IInitializeOnLaunch in binding order) and
//     awaited together;
//  4. the sign-in facade's Initialize restores a stored sign-in (running the post-authentication step);
//  5. the screen controller shows the starting screen, which follows its skip rules.
// DebugKernel.Initialize belongs to the engine's editor, which this build does not have: it is not called.
//
// Failure: as soon as a launch task fails, or when the sign-in check throws, the failure is logged, the
// loading cover stays up, and the error pop-up offers to try again (a launch task waiting for the failed
// one would otherwise keep the start-up on the cover for good). Either of its buttons runs the failed step
// again: every launch task that has failed by then (the others are not repeated; those still running go
// on), or the sign-in check. The start-up then goes on from there. A starting screen that cannot be
// shown is logged and offered again the same way.
class GameplayKernel : public engine::scene::Component {
public:
    static constexpr int TargetFrameRate = 60;

    // Editor values: the error pop-up template (its root holds an ErrorPopUpHandler), the object it goes
    // under, and its texts.
    void SetErrorPopUp(std::string templateName, engine::scene::GameObject* parent);
    void SetErrorTexts(std::string header, std::string description);

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void Start() override;

    // True once the starting screen has been shown.
    bool HasDisplayedStartingScreen() const { return _displayedStartingScreen; }

private:
    struct LaunchTask {
        std::string Name;
        std::function<engine::Task<void>()> Start;
        // The last run; restarted while it has not succeeded.
        engine::Task<void> Running;
        bool FailureLogged = false;
    };

    std::vector<LaunchTask> MakeLaunchTasks();
    ErrorPopUpHandler& ShowErrorPopUp();

    static engine::Task<void> InitializeGame(engine::scene::Handle<GameplayKernel> self);
    // Starts, in order, the tasks that have not run or have failed, then waits until every task has
    // succeeded (true) or one has failed (false). Each failure is logged once.
    static engine::Task<bool> InitializePreLaunchDependencies(std::vector<LaunchTask>& tasks);
    // The facade's start-up sign-in check; its failure is logged and rethrown.
    static engine::Task<void> CheckAuthentication(IOrvellsFirebaseAuth& firebaseAuth);
    // Shows the error pop-up and waits for one of its buttons. False when the kernel went away meanwhile.
    static engine::Task<bool> WaitForTryAgain(engine::scene::Handle<GameplayKernel> self);

    IFirebaseAppProvider* _firebaseAppProvider = nullptr;
    FacebookInitializer* _facebookInitializer = nullptr;
    MixpanelSdkImplementation* _mixpanelSdkImplementation = nullptr;
    IOrvellsFirebaseAuth* _firebaseAuth = nullptr;
    std::vector<IInitializeOnLaunch*> _launchInitializers;
    GameScreenController* _gameScreenController = nullptr;
    DebugKernel* _debugKernel = nullptr;

    std::string _errorPopUpTemplate;
    engine::scene::Handle<engine::scene::GameObject> _errorPopUpParent;
    std::string _errorHeader;
    std::string _errorDescription;
    bool _displayedStartingScreen = false;
};

} // namespace game
