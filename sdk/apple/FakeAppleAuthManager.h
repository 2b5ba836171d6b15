#pragma once

#include "sdk/apple/IAppleAuthManager.h"

#include <deque>
#include <variant>

namespace sdk {

// Sign in with Apple where the plug-in is missing (the desktop build) and for tests. A log-in is answered
// at the next Update with the next scripted outcome; with nothing scripted it fails with NotHandled.
class FakeAppleAuthManager final : public IAppleAuthManager {
public:
    void SucceedNext(std::optional<AppleIdCredential> credential) {
        _outcomes.emplace_back(std::move(credential));
    }
    void FailNext(AppleAuthorizationErrorCode code) { _outcomes.emplace_back(code); }

    const std::vector<AppleLoginArgs>& Logins() const { return _logins; }
    int UpdateCount() const { return _updateCount; }
    bool HasPendingLogin() const { return static_cast<bool>(_onSuccess); }

    void LoginWithAppleId(AppleLoginArgs args,
                          std::function<void(std::optional<AppleIdCredential>)> onSuccess,
                          std::function<void(AppleAuthorizationErrorCode)> onError) override;
    void Update() override;

private:
    using Outcome = std::variant<std::optional<AppleIdCredential>, AppleAuthorizationErrorCode>;
    std::deque<Outcome> _outcomes;
    std::vector<AppleLoginArgs> _logins;
    std::function<void(std::optional<AppleIdCredential>)> _onSuccess;
    std::function<void(AppleAuthorizationErrorCode)> _onError;
    int _updateCount = 0;
};

} // namespace sdk
