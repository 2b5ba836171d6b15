#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// A Facebook access token. TokenString is a secret: never log it.
struct FacebookAccessToken {
    std::string TokenString;
    std::string UserId;
};

// What a log-in dialog ended with.
struct FacebookLoginResult {
    // The SDK's error text, empty when there was none.
    std::string Error;
    bool Cancelled = false;
    std::optional<FacebookAccessToken> AccessToken;
};

using FacebookEventParameters = std::vector<std::pair<std::string, std::string>>;

// The Facebook SDK and Login (a phone SDK). Callbacks come on the frame-loop thread, in a later frame.
class IFacebookSdk {
public:
    virtual ~IFacebookSdk() = default;
    // Starts the SDK; onInitComplete is called once it is ready. May throw.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual bool IsInitialized() const = 0;
    // The app-activation event.
    virtual void ActivateApp() = 0;
    // Opens the log-in dialog; the callback gets the result, or none. May throw.
    virtual void
    LogInWithReadPermissions(std::vector<std::string> permissions,
                             std::function<void(std::optional<FacebookLoginResult>)> callback) = 0;
    // The token of the logged-in account, if any.
    virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
    // An app event, with an optional value to sum and text parameters.
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const FacebookEventParameters& parameters) = 0;
};

} // namespace sdk
