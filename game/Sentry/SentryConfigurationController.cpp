/*
 * Gives the crash reporter the current user id, or an empty string when the auth service has none.
 */
#include "game/Sentry/SentryConfigurationController.h"

#include "game/Authentication/IOrvellsFirebaseAuth.h"
#include "sdk/sentry/ISentry.h"

namespace game {

engine::Task<void> SentryConfigurationController::Initialize() {
    _sentry.SetUser(sdk::SentryUser{_auth.GetUserId().value_or(std::string())});
    co_return;
}

} // namespace game
