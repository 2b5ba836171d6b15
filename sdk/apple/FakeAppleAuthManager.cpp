/*
 * Answers log-ins from a queue of scripted outcomes. LoginWithAppleId only stores the request and
 * its callbacks; Update then takes one outcome and calls one of them.
 */
#include "sdk/apple/FakeAppleAuthManager.h"

namespace sdk {

void FakeAppleAuthManager::LoginWithAppleId(AppleLoginArgs args,
                                            std::function<void(std::optional<AppleIdCredential>)> onSuccess,
                                            std::function<void(AppleAuthorizationErrorCode)> onError) {
    _logins.push_back(std::move(args));
    // A second log-in before Update replaces the first one's callbacks, which are then not called,
    // though both stay in _logins.
    _onSuccess = std::move(onSuccess);
    _onError = std::move(onError);
}

void FakeAppleAuthManager::Update() {
    ++_updateCount;
    if (!_onSuccess) {
        return;
    }
    // The callbacks are moved out and the members cleared before either is called, so a log-in
    // started from inside a callback stays pending for the next Update.
    auto onSuccess = std::move(_onSuccess);
    auto onError = std::move(_onError);
    _onSuccess = nullptr;
    _onError = nullptr;
    Outcome outcome = AppleAuthorizationErrorCode::NotHandled;
    if (!_outcomes.empty()) {
        outcome = std::move(_outcomes.front());
        _outcomes.pop_front();
    }
    if (auto* code = std::get_if<AppleAuthorizationErrorCode>(&outcome)) {
        onError(*code);
    } else {
        onSuccess(std::get<std::optional<AppleIdCredential>>(std::move(outcome)));
    }
}

} // namespace sdk
