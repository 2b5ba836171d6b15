#pragma once

#include <string>

namespace sdk {

// The user that crash reports are filed under.
struct SentryUser {
    std::string Id;
};

// The crash-report service (Sentry).
class ISentry {
public:
    virtual ~ISentry() = default;
    // Sets the user of the current scope: every later report carries it.
    virtual void SetUser(const SentryUser& user) = 0;
};

} // namespace sdk
