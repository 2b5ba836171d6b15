/*
 * Translates the analytics interface into calls on the Mixpanel client. Initialize sets the client
 * up and then reports its own start through TrackEvent. Enum events get their text from ToName and
 * property lists pass through ToProperties before they reach the client. The profile methods write
 * people properties for the identified user, so identification has to come before them.
 */
#include "game/Analytics/Mixpanel/MixpanelSdkImplementation.h"

#include "engine/async/Delay.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"

#include <date/date.h>
#include <date/tz.h>

#include <chrono>
#include <locale>

namespace game {
namespace {

// Copies the pairs in order and keeps duplicates; each text becomes a client property value.
sdk::MixpanelProperties ToProperties(const AnalyticsProperties& properties) {
    sdk::MixpanelProperties result;
    result.reserve(properties.size());
    for (const auto& [key, value] : properties) {
        result.emplace_back(key, value);
    }
    return result;
}

} // namespace

// The client is held by reference and must outlive this object, whereas the device data and build
// flags are stored as given at construction.
MixpanelSdkImplementation::MixpanelSdkImplementation(sdk::IMixpanel& mixpanel, sdk::DeviceInfo device,
                                                     BuildFlags flags)
    : _mixpanel(mixpanel), _device(std::move(device)), _flags(flags) {}

engine::Task<void> MixpanelSdkImplementation::Initialize() {
    // An initialised client returns early, so neither Init nor the start event is repeated.
    if (_mixpanel.IsInitialized()) {
        co_return;
    }
    try {
        _mixpanel.Init();
    } catch (...) {
        // A failed Init is logged and does not fail the launch task; the steps after it still run.
        engine::Log::Exception(std::current_exception());
    }
    co_await engine::NextFrame();
    TrackEvent(OrvellsAnalyticsEvent::MixpanelSDKInitialized);
}

void MixpanelSdkImplementation::IdentifyUser(const std::string& userId, const std::string& userDisplayName,
                                             const std::string& email) {
    // Comes first, because the profile properties set below belong to whichever user the client
    // has identified.
    _mixpanel.Identify(userId);
    _mixpanel.PeopleSet({
        {"$userId", userId},
        {"$firebaseId", userId},
        {"Username", userDisplayName},
        {"Device Name", _device.DeviceName},
        {"Device Model", _device.DeviceModel},
        {"Device Type", _device.DeviceType},
        {"Graphics Device Name", _device.GraphicsDeviceName},
        {"System Memory Size", _device.SystemMemorySizeMb},
    });
    _mixpanel.PeopleSetEmail(email);
    // Production wins if both flags are set. With neither flag no env property is written, so a
    // value stored earlier stays in the profile.
    if (_flags.IsProdVersion) {
        engine::Log::Info("Running in Production mode");
        _mixpanel.PeopleSet({{"env", std::string("prod")}});
    } else if (_flags.IsDebugVersion) {
        engine::Log::Info("Running in Debug mode");
        _mixpanel.PeopleSet({{"env", std::string("debug")}});
    } else {
        engine::Log::Info("No specific build flag set. This might be a generic build.");
    }
}

void MixpanelSdkImplementation::AppendUserProperties(const AnalyticsProperties& properties) {
    _mixpanel.PeopleSet(ToProperties(properties));
}

void MixpanelSdkImplementation::SetUsername(const std::string& userName) {
    _mixpanel.PeopleSetName(userName);
}

// The user id is not used: the age goes to the profile of the user identified last, as an integer
// and not as text.
void MixpanelSdkImplementation::IdentifyAge(const std::string& /*userId*/, int age) {
    _mixpanel.PeopleSet({{"age", static_cast<std::int64_t>(age)}});
}

// Identifies the user itself, so it does not depend on an earlier IdentifyUser call, and takes the
// current time from the frame loop's clock.
void MixpanelSdkImplementation::CreateAccountTime(const std::string& userId) {
    _mixpanel.Identify(userId);
    const auto now = engine::FrameLoop::Current().Time().UtcNow();
    _mixpanel.PeopleSet({{"created_at", FormatAccountDate(now, AccountTimeZone)}});
}

void MixpanelSdkImplementation::TrackEvent(OrvellsAnalyticsEvent eventKey) {
    _mixpanel.Track(std::string(ToName(eventKey)), {});
}

void MixpanelSdkImplementation::TrackEvent(const std::string& eventKey) {
    _mixpanel.Track(eventKey, {});
}

void MixpanelSdkImplementation::TrackEvent(const std::string& eventKey, const std::string& key,
                                           const std::string& value) {
    _mixpanel.Track(eventKey, {{key, value}});
}

void MixpanelSdkImplementation::TrackEvent(const std::string& eventKey,
                                           const AnalyticsProperties& properties) {
    _mixpanel.Track(eventKey, ToProperties(properties));
}

void MixpanelSdkImplementation::TimeEvent(const std::string& eventKey) {
    _mixpanel.StartTimedEvent(eventKey);
}

void MixpanelSdkImplementation::FlushEvents() {
    _mixpanel.Flush();
}

// Rebases the ticks to the Unix epoch and divides them down to milliseconds before the zone is
// applied. The zone can change the day: 03:00 UTC on 1 January 2024 is 22:00 the evening before in
// New York, giving "31 December 2023".
std::string MixpanelSdkImplementation::FormatAccountDate(engine::DateTime utc, std::string_view timeZone) {
    const auto sinceEpoch =
        (utc.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerMillisecond;
    const date::sys_time<std::chrono::milliseconds> instant{std::chrono::milliseconds(sinceEpoch)};
    // The classic locale keeps the month names English whatever language the device uses.
    const std::locale english = std::locale::classic();
    try {
        const date::zoned_time<std::chrono::milliseconds> local(date::locate_zone(timeZone), instant);
        return date::format(english, "%d %B %Y", local.get_local_time());
    } catch (const std::exception&) {
        // locate_zone throws when the zone is unknown or the zone database cannot be read. The UTC
        // date is used then, which in the example above would be "01 January 2024".
        return date::format(english, "%d %B %Y", instant);
    }
}

} // namespace game
