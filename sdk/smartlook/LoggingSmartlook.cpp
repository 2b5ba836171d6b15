/*
 * Records each identifier as one line, appended unchanged after the call's name.
 */
#include "sdk/smartlook/LoggingSmartlook.h"

namespace sdk {

void LoggingSmartlook::SetUserIdentifier(const std::string& identifier) {
    _calls.Record("SetUserIdentifier " + identifier);
}

} // namespace sdk
