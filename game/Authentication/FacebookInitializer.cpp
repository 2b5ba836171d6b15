/*
 * Bridges the SDK's callback-style start to an awaitable task with a time limit.
 */
#include "game/Authentication/FacebookInitializer.h"

#include "engine/async/Combinators.h"
#include "engine/log/Log.h"

namespace game {

engine::Task<void> FacebookInitializer::Initialize() {
    _completion = std::make_shared<engine::TaskCompletionSource<void>>();
    // The callback holds its own share of the completion, so one that arrives after the timeout
    // still finds it alive.
    auto completion = _completion;
    bool started = true;
    try {
        sdk::IFacebookSdk& facebook = _facebook;
        _facebook.Init([completion, &facebook] {
            facebook.ActivateApp();
            completion->TrySetResult();
        });
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        started = false;
    }
    // When Init threw, the callback may never come, so waiting could only use up the 15 s.
    if (!started) {
        co_return;
    }
    try {
        co_await engine::Timeout(completion->GetTask(), InitializationTimeoutSeconds);
    } catch (const engine::TimeoutException&) {
        engine::Log::Warning(
            "The Facebook SDK did not finish initialising within {0} s; going on without it.",
            InitializationTimeoutSeconds);
    }
}

} // namespace game
