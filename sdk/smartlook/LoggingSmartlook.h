#pragma once

#include "sdk/calls/CallRecord.h"
#include "sdk/smartlook/ISmartlook.h"

namespace sdk {

// The session-recording service where the phone SDK is missing (the desktop build) and for tests: records
// every call ("SetUserIdentifier u1") and logs it ("Smartlook: SetUserIdentifier u1"). Records nothing else.
class LoggingSmartlook final : public ISmartlook {
public:
    const std::vector<std::string>& Calls() const { return _calls.Calls(); }

    void SetUserIdentifier(const std::string& identifier) override;

private:
    CallRecord _calls{"Smartlook"};
};

} // namespace sdk
