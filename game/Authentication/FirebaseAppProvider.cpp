/*
 * Runs the dependency check and remembers success.
 */
#include "game/Authentication/FirebaseAppProvider.h"

#include "game/Authentication/FirebaseAppInitializationFailedException.h"

namespace game {

engine::Task<void> FirebaseAppProvider::Initialize() {
    if (_isInitialized) {
        co_return;
    }
    const auto status = co_await _auth.CheckAndFixDependenciesAsync();
    if (status != sdk::DependencyStatus::Available) {
        throw FirebaseAppInitializationFailedException(status);
    }
    // Set only after a check has passed, so a call after a failure checks again.
    _isInitialized = true;
}

} // namespace game
