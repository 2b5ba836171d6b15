/*
 * Drives the game's launch in three stages: the launch tasks run side by side, then the sign-in
 * check, then the first screen. Each stage repeats until it succeeds, with the error pop-up shown
 * between attempts. The launch tasks keep their state across attempts, so a retry restarts only
 * those that failed. The whole sequence is one coroutine that holds the kernel through a handle
 * and stops quietly once the kernel is destroyed.
 */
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
        // Turning the exception into a failed task lets the loop that starts the launch tasks go
        // on to the remaining ones, and gives every failure the same path through logging and
        // retry.
        return engine::Task<void>::FromException(std::current_exception());
    }
}

// One wait of the launch step: done when every watched task has succeeded or one has failed.
struct LaunchWait {
    // Must hold the full number of watched tasks before the first watcher starts: a task that is
    // already complete may be counted down at once, and a smaller number would end the wait early.
    std::size_t Pending = 0;
    engine::TaskCompletionSource<void> Done;
};

// The watcher shares ownership of the wait, because it can outlive the attempt that created it
// when another task fails first.
engine::Task<void> Watch(engine::Task<void> task, std::shared_ptr<LaunchWait> wait) {
    try {
        co_await task;
    } catch (...) {
        // A failure ends the wait without waiting for the others. Pending is not lowered here, so
        // the tasks that succeed later cannot bring it to 0, and further failures find Done
        // already set.
        wait->Done.TrySetResult();
        co_return;
    }
    if (--wait->Pending == 0) {
        wait->Done.TrySetResult();
    }
}

bool HasSucceeded(const engine::Task<void>& task) {
    // A task that was never started is invalid; it counts as neither succeeded nor failed.
    return task.IsValid() && task.IsCompletedSuccessfully();
}

bool HasFailed(const engine::Task<void>& task) {
    return task.IsValid() && task.IsCompleted() && !task.IsCompletedSuccessfully();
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
    // The launch runs on by itself after Start returns, so it gets a handle that can tell when the
    // kernel is gone.
    InitializeGame(engine::scene::Handle<GameplayKernel>(this)).Forget();
}

// The calls capture the service pointers and not the kernel, so starting one does not depend on
// the kernel still being there. Nothing runs until InitializePreLaunchDependencies calls Start on
// an entry.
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
        // The dereference makes typeid give the concrete class, so the log names the real
        // initializer and not the interface.
        tasks.push_back({engine::DemangleTypeName(typeid(*launch)), [launch] {
                             return launch->Initialize();
                         }});
    }
    return tasks;
}

engine::Task<void> GameplayKernel::InitializeGame(engine::scene::Handle<GameplayKernel> self) {
    // The list lives in the coroutine's frame, outside the retry loop, because its entries
    // remember between attempts which tasks have succeeded or are still running.
    std::vector<LaunchTask> launchTasks = self->MakeLaunchTasks();
    while (true) {
        const bool launched = co_await InitializePreLaunchDependencies(launchTasks);
        // The kernel may have been destroyed during any wait, so the handle is tested after each
        // one before it is used again.
        if (!self) {
            co_return;
        }
        if (launched) {
            break;
        }
        if (!co_await WaitForTryAgain(self)) {
            co_return;
        }
    }

    while (true) {
        // The failure is carried out of the handler in a flag because C++ does not allow co_await
        // inside a catch block, and the retry has to wait for the player.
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

    while (true) {
        bool shown = false;
        try {
            self->_gameScreenController->DisplayStartingScreen();
            shown = true;
        } catch (...) {
            engine::Log::Error("The starting screen could not be shown");
            engine::Log::Exception(std::current_exception());
        }
        if (shown) {
            // Set only after the screen was displayed without an exception.
            self->_displayedStartingScreen = true;
            co_return;
        }
        if (!co_await WaitForTryAgain(self)) {
            co_return;
        }
    }
}

// Makes one attempt and returns whether every task has succeeded. It returns at the first failure,
// leaving slower tasks running. If A failed, B is still running and C is done, the next attempt
// starts A again, waits for the same run of B and leaves C alone.
engine::Task<bool> GameplayKernel::InitializePreLaunchDependencies(std::vector<LaunchTask>& tasks) {
    const auto logFailures = [&tasks] {
        for (LaunchTask& task : tasks) {
            if (HasFailed(task.Running) && !task.FailureLogged) {
                task.FailureLogged = true;
                engine::Log::Error("Launch task `{0}` failed", task.Name);
                engine::Log::Exception(task.Running.Exception());
            }
        }
    };
    // A task can fail after the previous attempt had already returned. Its exception is logged
    // here, before the restart below replaces the failed run; FailureLogged keeps one run from
    // being logged twice.
    logFailures();
    for (LaunchTask& task : tasks) {
        if (!task.Running.IsValid() || HasFailed(task.Running)) {
            task.FailureLogged = false;
            task.Running = StartGuarded(task.Start);
        }
    }
    // Each attempt gets its own wait, so watchers left over from an earlier one cannot complete
    // it.
    auto wait = std::make_shared<LaunchWait>();
    std::vector<engine::Task<void>> unfinished;
    for (const LaunchTask& task : tasks) {
        if (!HasSucceeded(task.Running)) {
            unfinished.push_back(task.Running);
        }
    }
    wait->Pending = unfinished.size();
    if (unfinished.empty()) {
        co_return true;
    }
    for (const engine::Task<void>& task : unfinished) {
        Watch(task, wait).Forget();
    }
    const engine::Task<void> done = wait->Done.GetTask();
    co_await done;
    logFailures();
    // The wait also ends on a failure, so its end alone does not mean success; each task's state
    // decides.
    bool allSucceeded = true;
    for (const LaunchTask& task : tasks) {
        allSucceeded = allSucceeded && HasSucceeded(task.Running);
    }
    co_return allSucceeded;
}

engine::Task<void> GameplayKernel::CheckAuthentication(IOrvellsFirebaseAuth& firebaseAuth) {
    try {
        co_await firebaseAuth.Initialize();
    } catch (...) {
        engine::Log::Error("The start-up sign-in check failed");
        engine::Log::Exception(std::current_exception());
        // Thrown on after logging so that InitializeGame sees the failure and offers another try.
        throw;
    }
}

ErrorPopUpHandler& GameplayKernel::ShowErrorPopUp() {
    engine::scene::GameObject& popUp = GetScene().Instantiate(_errorPopUpTemplate, _errorPopUpParent.Get());
    auto* handler = popUp.GetComponent<ErrorPopUpHandler>();
    if (!handler) {
        // The instance is removed before the throw, since without its handler nothing could answer
        // or close it.
        GetScene().Destroy(popUp);
        throw std::logic_error(
            engine::Format("The template `{0}` has no ErrorPopUpHandler on its root", _errorPopUpTemplate));
    }
    handler->Intialize(_errorHeader, _errorDescription, ErrorPopUpHandler::TryAgainSetting::On);
    return *handler;
}

// Returns true when the launch should be tried again, and false when the kernel was destroyed
// while the pop-up was open.
engine::Task<bool> GameplayKernel::WaitForTryAgain(engine::scene::Handle<GameplayKernel> self) {
    auto pressed = std::make_shared<engine::TaskCompletionSource<void>>();
    ErrorPopUpHandler& popUp = self->ShowErrorPopUp();
    auto onPressed = [pressed](ErrorPopUpHandler*, const engine::EmptyArgs&) {
        pressed->TrySetResult();
    };
    // Closing the pop-up counts as trying again, as the launch cannot go on without a retry. If
    // both events fire, TrySetResult lets the second pass without effect.
    popUp.OnTryAgainEvent().Subscribe(onPressed);
    popUp.OnCloseEvent().Subscribe(onPressed);
    const engine::Task<void> press = pressed->GetTask();
    const engine::CancellationToken destroyed = self->GetDestroyCancellationToken();
    try {
        // Without the token, a kernel destroyed while the pop-up is open would leave this
        // coroutine waiting for a press that may never come.
        co_await engine::WithCancellation(press, destroyed);
    } catch (const engine::OperationCanceledException&) {
        co_return false;
    }
    co_return static_cast<bool>(self);
}

} // namespace game
