#pragma once

#include "sdk/calls/CallRecord.h"
#include "sdk/sentry/ISentry.h"

namespace sdk {

// The crash-report service where its SDK is missing (the desktop build) and for tests: records every call
// ("SetUser u1") and logs it ("Sentry: SetUser u1"). Reports nothing.
class LoggingSentry final : public ISentry {
public:
    const std::vector<std::string>& Calls() const { return _calls.Calls(); }

    void SetUser(const SentryUser& user) override;

private:
    CallRecord _calls{"Sentry"};
};

} // namespace sdk
