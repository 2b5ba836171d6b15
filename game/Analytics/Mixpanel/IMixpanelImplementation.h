/*
 * Declares the interface through which game code reports analytics: user identity and profile
 * properties on one side, named events with optional text properties on the other.
 */
#pragma once

#include "game/Analytics/Mixpanel/OrvellsAnalyticsEvent.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

// Property maps keep their insertion order.
using AnalyticsProperties = std::vector<std::pair<std::string, std::string>>;

// Every analytics call of the game goes through this seam.
class IMixpanelImplementation {
public:
    virtual ~IMixpanelImplementation() = default;
    virtual void IdentifyUser(const std::string& userId, const std::string& userDisplayName,
                              const std::string& email) = 0;
    virtual void AppendUserProperties(const AnalyticsProperties& properties) = 0;
    virtual void SetUsername(const std::string& userName) = 0;
    // Takes the user id next to the age, although an implementation may rely on the user
    // identified earlier.
    virtual void IdentifyAge(const std::string& userId, int age) = 0;
    virtual void CreateAccountTime(const std::string& userId) = 0;
    // For the fixed events; the overloads below accept free names, and properties can be attached
    // only through those.
    virtual void TrackEvent(OrvellsAnalyticsEvent eventKey) = 0;
    virtual void TrackEvent(const std::string& eventKey) = 0;
    virtual void TrackEvent(const std::string& eventKey, const std::string& key,
                            const std::string& value) = 0;
    virtual void TrackEvent(const std::string& eventKey, const AnalyticsProperties& properties) = 0;
    // Mixpanel attaches the elapsed time to the next tracked event of the same name, so both calls
    // must use the same key.
    virtual void TimeEvent(const std::string& eventKey) = 0;
    virtual void FlushEvents() = 0;
};

} // namespace game
