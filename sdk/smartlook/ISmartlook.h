#pragma once

#include <string>

namespace sdk {

// The session-recording service (Smartlook, a phone SDK).
class ISmartlook {
public:
    virtual ~ISmartlook() = default;
    // Names the user of the recorded sessions.
    virtual void SetUserIdentifier(const std::string& identifier) = 0;
};

} // namespace sdk
