#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

// A property value: text or a whole number.
using MixpanelValue = std::variant<std::string, std::int64_t>;
// Properties in the order they were given.
using MixpanelProperties = std::vector<std::pair<std::string, MixpanelValue>>;

// The product-analytics client (Mixpanel, a phone SDK). Calls are fire-and-forget.
class IMixpanel {
public:
    virtual ~IMixpanel() = default;
    virtual bool IsInitialized() const = 0;
    // May throw.
    virtual void Init() = 0;
    virtual void Identify(const std::string& distinctId) = 0;
    // Sets people (profile) properties in one call.
    virtual void PeopleSet(const MixpanelProperties& properties) = 0;
    virtual void PeopleSetEmail(const std::string& email) = 0;
    virtual void PeopleSetName(const std::string& name) = 0;
    virtual void Track(const std::string& eventName, const MixpanelProperties& properties) = 0;
    // Starts timing the event; the elapsed time goes with the event when it is next tracked.
    virtual void StartTimedEvent(const std::string& eventName) = 0;
    virtual void Flush() = 0;
};

} // namespace sdk
