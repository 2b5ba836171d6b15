#pragma once

#include "sdk/facebook/IFacebookSdk.h"

#include <deque>
#include <exception>

namespace sdk {

// The Facebook SDK where the phone SDK is missing (the desktop build) and for tests.
// - Init completes in the next frame (or never, or throws, as InitMode says).
// - A log-in answers in the next frame with the next scripted result; with nothing scripted, with the
//   error UnavailableMessage. With AnswerLoginsByHand set, AnswerLogin delivers the answer instead.
// - A successful scripted log-in makes its token the current one.
// Calls are recorded; app events are also logged ("Facebook: LogAppEvent <name>").
class FakeFacebookSdk final : public IFacebookSdk {
public:
    static constexpr const char* UnavailableMessage = "Facebook Login is not available on this platform.";
    enum class InitMode { CompleteNextFrame, Never, Throw };

    struct AppEvent {
        std::string Name;
        std::optional<float> ValueToSum;
        FacebookEventParameters Parameters;
    };

    InitMode Mode = InitMode::CompleteNextFrame;
    bool AnswerLoginsByHand = false;
    // Thrown by LogInWithReadPermissions when set.
    std::exception_ptr LoginError;

    void ReturnNext(std::optional<FacebookLoginResult> result) { _results.push_back(std::move(result)); }
    // Delivers a pending log-in's answer now (AnswerLoginsByHand).
    void AnswerLogin(std::optional<FacebookLoginResult> result);
    void SetCurrentAccessToken(std::optional<FacebookAccessToken> token) { _currentToken = std::move(token); }

    int InitCount() const { return _initCount; }
    int ActivateAppCount() const { return _activateCount; }
    const std::vector<std::vector<std::string>>& LoginPermissions() const { return _loginPermissions; }
    const std::vector<AppEvent>& AppEvents() const { return _appEvents; }

    void Init(std::function<void()> onInitComplete) override;
    bool IsInitialized() const override { return _initialized; }
    void ActivateApp() override { ++_activateCount; }
    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  std::function<void(std::optional<FacebookLoginResult>)> callback) override;
    std::optional<FacebookAccessToken> CurrentAccessToken() const override { return _currentToken; }
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const FacebookEventParameters& parameters) override;

private:
    void Deliver(std::optional<FacebookLoginResult> result,
                 const std::function<void(std::optional<FacebookLoginResult>)>& callback);

    std::deque<std::optional<FacebookLoginResult>> _results;
    std::function<void(std::optional<FacebookLoginResult>)> _pendingLogin;
    std::optional<FacebookAccessToken> _currentToken;
    std::vector<std::vector<std::string>> _loginPermissions;
    std::vector<AppEvent> _appEvents;
    bool _initialized = false;
    int _initCount = 0;
    int _activateCount = 0;
};

} // namespace sdk
