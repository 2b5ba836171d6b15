/*
 * Turns each user assignment into one recorded line, the id appended unchanged.
 */
#include "sdk/sentry/LoggingSentry.h"

namespace sdk {

void LoggingSentry::SetUser(const SentryUser& user) {
    _calls.Record("SetUser " + user.Id);
}

} // namespace sdk
