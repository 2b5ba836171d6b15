/*
 * Holds a sign-in's outcome together with the text to show when it did not succeed. The factories
 * keep the two consistent: success has no text, while failure and time-out have one.
 */
#pragma once

#include "game/Authentication/SignInResultType.h"

#include <optional>
#include <string>

namespace game {

// The outcome of every sign-in. FailureReasonToDisplay is English text shown unchanged to the player.
class SignInResult {
public:
    // Stores the pair as given without checking that they match, so the factories are the better
    // way in.
    SignInResult(SignInResultType resultType, std::optional<std::string> failureReasonToDisplay)
        : _resultType(resultType), _failureReasonToDisplay(std::move(failureReasonToDisplay)) {}

    static SignInResult Success() { return SignInResult(SignInResultType::Success, std::nullopt); }
    static SignInResult Failure(std::string reason) {
        return SignInResult(SignInResultType::Failure, std::move(reason));
    }
    static SignInResult TimedOut() {
        return SignInResult(SignInResultType::Timeout, std::string("Timed out"));
    }

    SignInResultType ResultType() const { return _resultType; }
    const std::optional<std::string>& FailureReasonToDisplay() const { return _failureReasonToDisplay; }
    // False for Timeout as well as Failure.
    bool IsSuccess() const { return _resultType == SignInResultType::Success; }

private:
    SignInResultType _resultType;
    std::optional<std::string> _failureReasonToDisplay;
};

} // namespace game
