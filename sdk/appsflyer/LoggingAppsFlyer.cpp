/*
 * Turns each attribution call into one line of text and records it in _calls.
 */
#include "sdk/appsflyer/LoggingAppsFlyer.h"

#include <nlohmann/json.hpp>

namespace sdk {

void LoggingAppsFlyer::SetCustomerUserId(const std::string& userId) {
    _calls.Record("SetCustomerUserId " + userId);
}

void LoggingAppsFlyer::SendEvent(const std::string& eventName,
                                 const std::map<std::string, std::string>& values) {
    // The map becomes a JSON object with sorted keys, for example: SendEvent level_up
    // {"level":"3"}.
    _calls.Record("SendEvent " + eventName + " " + nlohmann::json(values).dump());
}

} // namespace sdk
