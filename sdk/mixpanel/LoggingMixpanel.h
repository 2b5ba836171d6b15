#pragma once

#include "sdk/mixpanel/IMixpanel.h"

#include <exception>

namespace sdk {

// One call made to the analytics client.
struct MixpanelCall {
    std::string Operation;
    // The event name, id, e-mail or name the call carries; empty for calls without one.
    std::string Argument;
    MixpanelProperties Properties;

    // "Track ShopOpened {}" / "PeopleSet {"age": 31, "env": "debug"}".
    std::string ToString() const;
};

// The analytics client where the phone SDK is missing (the desktop build) and for tests: records every
// call in order and writes it to the log at information level ("Mixpanel: Track ShopOpened {}"). Sends
// nothing.
class LoggingMixpanel final : public IMixpanel {
public:
    // Thrown by the next Init when set.
    std::exception_ptr InitError;

    const std::vector<MixpanelCall>& Calls() const { return _calls; }
    std::vector<std::string> CallTexts() const;
    void ClearCalls() { _calls.clear(); }

    bool IsInitialized() const override { return _initialized; }
    void Init() override;
    void Identify(const std::string& distinctId) override;
    void PeopleSet(const MixpanelProperties& properties) override;
    void PeopleSetEmail(const std::string& email) override;
    void PeopleSetName(const std::string& name) override;
    void Track(const std::string& eventName, const MixpanelProperties& properties) override;
    void StartTimedEvent(const std::string& eventName) override;
    void Flush() override;

private:
    void Record(std::string operation, std::string argument, MixpanelProperties properties = {});

    std::vector<MixpanelCall> _calls;
    bool _initialized = false;
};

} // namespace sdk
