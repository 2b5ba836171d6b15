#pragma once

#include "sdk/firebase/DependencyStatus.h"

#include <stdexcept>

namespace game {

// The authentication service's dependency check did not pass: "Dependencies failed: <status>".
class FirebaseAppInitializationFailedException : public std::runtime_error {
public:
    explicit FirebaseAppInitializationFailedException(sdk::DependencyStatus status);
    sdk::DependencyStatus Status() const { return _status; }

private:
    sdk::DependencyStatus _status;
};

} // namespace game
