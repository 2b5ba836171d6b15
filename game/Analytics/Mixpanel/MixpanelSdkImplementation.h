#pragma once

#include "engine/async/Task.h"
#include "engine/time/DateTime.h"
#include "game/Analytics/Mixpanel/IMixpanelImplementation.h"
#include "game/Utils/CodeStatics.h"
#include "sdk/device/DeviceInfo.h"
#include "sdk/mixpanel/IMixpanel.h"

#include <string_view>

namespace game {

// The analytics seam over the product-analytics client. Tracking and profile calls are fire-and-forget.
class MixpanelSdkImplementation final : public IMixpanelImplementation {
public:
    static constexpr const char* AccountTimeZone = "America/New_York";

    explicit MixpanelSdkImplementation(sdk::IMixpanel& mixpanel,
                                       sdk::DeviceInfo device = sdk::DeviceInfo::ReadThisDevice(),
                                       BuildFlags flags = CodeStatics::Flags());

    // Launch task: initialises the client once per run, then tracks MixpanelSDKInitialized a frame later.
    engine::Task<void> Initialize();

    void IdentifyUser(const std::string& userId, const std::string& userDisplayName,
                      const std::string& email) override;
    void AppendUserProperties(const AnalyticsProperties& properties) override;
    void SetUsername(const std::string& userName) override;
    void IdentifyAge(const std::string& userId, int age) override;
    void CreateAccountTime(const std::string& userId) override;
    void TrackEvent(OrvellsAnalyticsEvent eventKey) override;
    void TrackEvent(const std::string& eventKey) override;
    void TrackEvent(const std::string& eventKey, const std::string& key, const std::string& value) override;
    void TrackEvent(const std::string& eventKey, const AnalyticsProperties& properties) override;
    void TimeEvent(const std::string& eventKey) override;
    void FlushEvents() override;

    // The date of `utc` in the named time zone as "dd MMMM yyyy" (en-US), or of `utc` itself when the zone
    // cannot be used.
    static std::string FormatAccountDate(engine::DateTime utc, std::string_view timeZone);

private:
    sdk::IMixpanel& _mixpanel;
    sdk::DeviceInfo _device;
    BuildFlags _flags;
};

} // namespace game
