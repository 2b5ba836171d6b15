#include "game/GameKernel/GameplayKernel.h"

#include "engine/async/Combinators.h"
#include "engine/async/Exceptions.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "engine/text/TypeName.h"
#include "game/Analytics/Mixpanel/MixpanelSdkImplementation.h"
#include "game/Authentication/FacebookInitializer.h"
#include "game/Authentication/IFirebaseAppProvider.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "game/GameKernel/DebugKernel.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/Screens/GameScreenController.h"
#include "game/UI/Common/ErrorPopUpHandler.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace game {

namespace {

// Runs a launch call; one that throws before its first wait becomes a failed task.
engine::Task<void> StartGuarded(const std::function<engine::Task<void>()>& start) {
    try {
        return start();
    } catch (...) {
        return engine::Task<void>::FromException(std::current_exception());
    }
}

} // namespace

void GameplayKernel::SetErrorPopUp(std::string templateName, engine::scene::GameObject* parent) {
    _errorPopUpTemplate = std::move(templateName);
    _errorPopUpParent = parent;
}

void GameplayKernel::SetErrorTexts(std::string header, std::string description) {
    _errorHeader = std::move(header);
    _errorDescription = std::move(description);
}

void GameplayKernel::Inject(engine::di::Injector& injector) {
    _firebaseAppProvider = injector.Resolve<IFirebaseAppProvider>();
    _facebookInitializer = injector.Resolve<FacebookInitializer>();
    _mixpanelSdkImplementation = injector.Resolve<MixpanelSdkImplementation>();
    _firebaseAuth = injector.Resolve<IOrvellsFirebaseAuth>();
    _launchInitializers = injector.ResolveAll<IInitializeOnLaunch>();
    _gameScreenController = injector.Resolve<GameScreenController>();
    _debugKernel = injector.Resolve<DebugKernel>();
}

void GameplayKernel::OnInjected() {
    engine::FrameLoop::Current().SetTargetFrameRate(TargetFrameRate);
}

void GameplayKernel::Start() {
    InitializeGame(engine::scene::Handle<GameplayKernel>(this)).Forget();
}

std::vector<GameplayKernel::LaunchTask> GameplayKernel::MakeLaunchTasks() {
    std::vector<LaunchTask> tasks;
    tasks.push_back({"FacebookInitializer", [facebook = _facebookInitializer] {
                         return facebook->Initialize();
                     }});
    tasks.push_back({"FirebaseAppProvider", [provider = _firebaseAppProvider] {
                         return provider->Initialize();
                     }});
    tasks.push_back({"MixpanelSdkImplementation", [mixpanel = _mixpanelSdkImplementation] {
                         return mixpanel->Initialize();
                     }});
    for (IInitializeOnLaunch* launch : _launchInitializers) {
        tasks.push_back({engine::DemangleTypeName(typeid(*launch)), [launch] {
                             return launch->Initialize();
                         }});
    }
    return tasks;
}

engine::Task<void> GameplayKernel::InitializeGame(engine::scene::Handle<GameplayKernel> self) {
    std::vector<LaunchTask> launchTasks = self->MakeLaunchTasks();
    while (true) {
        co_await InitializePreLaunchDependencies(launchTasks);
        if (!self) {
            co_return;
        }
        if (launchTasks.empty()) {
            break;
        }
        if (!co_await WaitForTryAgain(self)) {
            co_return;
        }
    }

    while (true) {
        bool failed = false;
        try {
            co_await CheckAuthentication(*self->_firebaseAuth);
        } catch (...) {
            failed = true;
        }
        if (!self) {
            co_return;
        }
        if (!failed) {
            break;
        }
        if (!co_await WaitForTryAgain(self)) {
            co_return;
        }
    }

    self->_displayedStartingScreen = true;
    try {
        self->_gameScreenController->DisplayStartingScreen();
    } catch (...) {
        engine::Log::Error("The starting screen could not be shown");
        engine::Log::Exception(std::current_exception());
    }
}

engine::Task<void> GameplayKernel::InitializePreLaunchDependencies(std::vector<LaunchTask>& tasks) {
    std::vector<engine::Task<void>> started;
    started.reserve(tasks.size());
    for (const LaunchTask& task : tasks) {
        started.push_back(StartGuarded(task.Start));
    }
    try {
        co_await engine::WhenAll(started);
    } catch (...) {
        // Every failure is read from its own task below.
    }
    std::vector<LaunchTask> failed;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (started[i].IsCompletedSuccessfully()) {
            continue;
        }
        engine::Log::Error("Launch task `{0}` failed", tasks[i].Name);
        engine::Log::Exception(started[i].Exception());
        failed.push_back(std::move(tasks[i]));
    }
    tasks = std::move(failed);
}

engine::Task<void> GameplayKernel::CheckAuthentication(IOrvellsFirebaseAuth& firebaseAuth) {
    try {
        co_await firebaseAuth.Initialize();
    } catch (...) {
        engine::Log::Error("The start-up sign-in check failed");
        engine::Log::Exception(std::current_exception());
        throw;
    }
}

ErrorPopUpHandler& GameplayKernel::ShowErrorPopUp() {
    engine::scene::GameObject& popUp = GetScene().Instantiate(_errorPopUpTemplate, _errorPopUpParent.Get());
    auto* handler = popUp.GetComponent<ErrorPopUpHandler>();
    if (!handler) {
        GetScene().Destroy(popUp);
        throw std::logic_error(
            engine::Format("The template `{0}` has no ErrorPopUpHandler on its root", _errorPopUpTemplate));
    }
    handler->Intialize(_errorHeader, _errorDescription, ErrorPopUpHandler::TryAgainSetting::On);
    return *handler;
}

engine::Task<bool> GameplayKernel::WaitForTryAgain(engine::scene::Handle<GameplayKernel> self) {
    auto pressed = std::make_shared<engine::TaskCompletionSource<void>>();
    ErrorPopUpHandler& popUp = self->ShowErrorPopUp();
    auto onPressed = [pressed](ErrorPopUpHandler*, const engine::EmptyArgs&) {
        pressed->TrySetResult();
    };
    popUp.OnTryAgainEvent().Subscribe(onPressed);
    popUp.OnCloseEvent().Subscribe(onPressed);
    const engine::Task<void> press = pressed->GetTask();
    const engine::CancellationToken destroyed = self->GetDestroyCancellationToken();
    try {
        co_await engine::WithCancellation(press, destroyed);
    } catch (const engine::OperationCanceledException&) {
        co_return false;
    }
    co_return static_cast<bool>(self);
}

} // namespace game
