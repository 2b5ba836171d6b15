#pragma once

#include "sdk/appsflyer/IAppsFlyer.h"
#include "sdk/calls/CallRecord.h"

namespace sdk {

// The attribution service where the phone SDK is missing (the desktop build) and for tests: records every
// call ("SetCustomerUserId u1", "SendEvent af_login {}") and logs it ("AppsFlyer: SendEvent af_login {}").
// Sends nothing.
class LoggingAppsFlyer final : public IAppsFlyer {
public:
    const std::vector<std::string>& Calls() const { return _calls.Calls(); }

    void SetCustomerUserId(const std::string& userId) override;
    void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values) override;

private:
    CallRecord _calls{"AppsFlyer"};
};

} // namespace sdk
