/*
 * Builds the message from the status name and keeps the status itself for callers that catch the
 * exception.
 */
#include "game/Authentication/FirebaseAppInitializationFailedException.h"

#include "engine/text/Format.h"

namespace game {

FirebaseAppInitializationFailedException::FirebaseAppInitializationFailedException(
    sdk::DependencyStatus status)
    : std::runtime_error(engine::Format("Dependencies failed: {0}", sdk::ToName(status))), _status(status) {}

} // namespace game
