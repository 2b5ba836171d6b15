#pragma once

#include <map>
#include <string>

namespace sdk {

// The mobile attribution service (AppsFlyer, a phone SDK). Calls are fire-and-forget.
class IAppsFlyer {
public:
    virtual ~IAppsFlyer() = default;
    // The game's own id of the user, sent with every later attribution event.
    virtual void SetCustomerUserId(const std::string& userId) = 0;
    virtual void SendEvent(const std::string& eventName,
                           const std::map<std::string, std::string>& values) = 0;
};

} // namespace sdk
