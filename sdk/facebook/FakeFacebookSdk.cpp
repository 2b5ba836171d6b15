/*
 * Plays the Facebook SDK in memory, with callbacks run from tasks that resume one frame later. A
 * log-in takes its answer from the scripted queue or waits for AnswerLogin, and both paths end in
 * Deliver, which updates the current token before the caller hears of it. The tasks hold a plain
 * pointer to this object, so it must outlive the frame in which they resume.
 */
#include "sdk/facebook/FakeFacebookSdk.h"

#include "engine/async/Delay.h"
#include "engine/log/Log.h"

#include <stdexcept>

namespace sdk {

void FakeFacebookSdk::Init(std::function<void()> onInitComplete) {
    // Counted before the mode is looked at, so starts that throw or never complete count too.
    ++_initCount;
    switch (Mode) {
    case InitMode::Throw:
        throw std::runtime_error("Facebook SDK failed to start");
    case InitMode::Never:
        return;
    case InitMode::CompleteNextFrame:
        engine::StartTask([this, onInitComplete = std::move(onInitComplete)]() -> engine::Task<void> {
            co_await engine::NextFrame();
            // Set before the callback, which may already ask IsInitialized.
            _initialized = true;
            onInitComplete();
        }).Forget();
        return;
    }
}

void FakeFacebookSdk::LogInWithReadPermissions(
    std::vector<std::string> permissions, std::function<void(std::optional<FacebookLoginResult>)> callback) {
    // Stays set after the throw, so later log-ins fail too until it is cleared; a failed one
    // records no permissions.
    if (LoginError) {
        std::rethrow_exception(LoginError);
    }
    _loginPermissions.push_back(std::move(permissions));
    if (AnswerLoginsByHand) {
        _pendingLogin = std::move(callback);
        return;
    }
    std::optional<FacebookLoginResult> result = FacebookLoginResult{UnavailableMessage, false, std::nullopt};
    if (!_results.empty()) {
        // A scripted entry may itself be nullopt, which is delivered as "no result" and differs
        // from an empty queue.
        result = std::move(_results.front());
        _results.pop_front();
    }
    engine::StartTask([this, result = std::move(result),
                       callback = std::move(callback)]() -> engine::Task<void> {
        co_await engine::NextFrame();
        Deliver(result, callback);
    }).Forget();
}

void FakeFacebookSdk::AnswerLogin(std::optional<FacebookLoginResult> result) {
    if (!_pendingLogin) {
        throw std::logic_error("No Facebook log-in is waiting for an answer");
    }
    // The slot is emptied before the callback runs, so the callback can start another log-in
    // without its own pending entry being wiped afterwards.
    auto callback = std::move(_pendingLogin);
    _pendingLogin = nullptr;
    Deliver(std::move(result), callback);
}

void FakeFacebookSdk::Deliver(std::optional<FacebookLoginResult> result,
                              const std::function<void(std::optional<FacebookLoginResult>)>& callback) {
    // An error, a cancellation or a missing token leaves the earlier token in place.
    if (result && result->Error.empty() && !result->Cancelled && result->AccessToken) {
        _currentToken = result->AccessToken;
    }
    callback(std::move(result));
}

void FakeFacebookSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                  const FacebookEventParameters& parameters) {
    engine::Log::Info("Facebook: LogAppEvent {0}", name);
    _appEvents.push_back(AppEvent{name, valueToSum, parameters});
}

} // namespace sdk
