/*
 * Counts configurations and sign-ins, and plays back queued outcomes in order, one per sign-in.
 */
#include "sdk/google/FakeGoogleSignIn.h"

#include "engine/async/Delay.h"

namespace sdk {

void FakeGoogleSignIn::SetConfiguration(GoogleSignInConfiguration configuration) {
    _configuration = std::move(configuration);
    ++_configurationCount;
}

engine::Task<std::optional<GoogleSignInUser>> FakeGoogleSignIn::SignIn() {
    ++_signInCount;
    // Used when the queue is empty.
    Outcome outcome = std::make_exception_ptr(GoogleSignInException(UnavailableMessage));
    // Taken before the wait, so overlapping sign-ins get their outcomes in the order of the calls.
    if (!_outcomes.empty()) {
        outcome = std::move(_outcomes.front());
        _outcomes.pop_front();
    }
    co_await engine::NextFrame();
    if (auto* error = std::get_if<std::exception_ptr>(&outcome)) {
        std::rethrow_exception(*error);
    }
    co_return std::get<std::optional<GoogleSignInUser>>(std::move(outcome));
}

} // namespace sdk
