/*
 * Checks how the analytics wrapper turns its operations into Mixpanel calls, using a fake SDK that
 * records each call as text in order. Initialisation starts the SDK at once and tracks its own
 * event a frame later, so those tests step the loop. The other operations are recorded as soon as
 * they return. The device facts, build flags and clock are handed in from outside, which keeps the
 * expected texts the same on any machine.
 */
#include "game/Analytics/Mixpanel/MixpanelSdkImplementation.h"

#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "sdk/mixpanel/LoggingMixpanel.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace game;
using Texts = std::vector<std::string>;

namespace {

// These values reappear in the profile that IdentifyUser sends. The last one is a number and must
// stay unquoted in the JSON.
const sdk::DeviceInfo Device{"desk-7", "ThinkStation", "Desktop", "Null Device", 16384};

class MixpanelSdkImplementationTest : public ::testing::Test {
protected:
    // The loop and the tests share this clock, so a test can set the date that CreateAccountTime
    // will read.
    std::shared_ptr<engine::FakeWallClock> clock = std::make_shared<engine::FakeWallClock>();
    engine::FrameLoop loop{clock};
    sdk::LoggingMixpanel mixpanel;
};

} // namespace

TEST_F(MixpanelSdkImplementationTest, InitialisesOnceAndTracksTheInitialisedEventAFrameLater) {
    MixpanelSdkImplementation analytics{mixpanel, Device, CodeStatics::Flags()};
    auto task = analytics.Initialize();
    // Init is already recorded before any frame runs, while the event waits for the next one.
    EXPECT_EQ(mixpanel.CallTexts(), (Texts{"Init"}));
    loop.Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(mixpanel.CallTexts(), (Texts{"Init", "Track MixpanelSDKInitialized {}"}));

    // A second call completes immediately and adds neither an Init nor an event, even after
    // another frame.
    auto again = analytics.Initialize();
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    loop.Step();
    EXPECT_EQ(mixpanel.CallTexts().size(), 2u) << "no second MixpanelSDKInitialized in the same run";
}

TEST_F(MixpanelSdkImplementationTest, AFailedInitialisationIsLoggedAndTheStepGoesOn) {
    engine::ScopedLogCapture capture;
    // The fake throws this from its initialisation, and then no Init line is recorded. The wrapper
    // logs the exception, still tracks its event and completes its task normally, so a startup
    // that awaits it is not stopped.
    mixpanel.InitError = std::make_exception_ptr(std::runtime_error("no project token"));
    MixpanelSdkImplementation analytics{mixpanel, Device, CodeStatics::Flags()};
    auto task = analytics.Initialize();
    loop.Step();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "no project token"));
    EXPECT_EQ(mixpanel.CallTexts(), (Texts{"Track MixpanelSDKInitialized {}"}));
}

TEST_F(MixpanelSdkImplementationTest, IdentifyUserSetsTheProfileThenTheEnvOfTheBuild) {
    struct Case {
        BuildFlags Flags;
        std::optional<std::string> Env;
        std::string Logged;
    };
    // The first flag stands for production and the second for debug. With neither set, no env
    // property is sent at all, so a generic build shows up only in the log.
    const Case cases[] = {
        {{true, false}, R"(PeopleSet {"env": "prod"})", "Running in Production mode"},
        {{false, true}, R"(PeopleSet {"env": "debug"})", "Running in Debug mode"},
        {{false, false}, std::nullopt, "No specific build flag set. This might be a generic build."},
    };
    for (const auto& c : cases) {
        engine::ScopedLogCapture capture;
        // The fake is shared by the three rows; without clearing, each row would also see the
        // calls of the one before.
        mixpanel.ClearCalls();
        MixpanelSdkImplementation analytics{mixpanel, Device, c.Flags};
        analytics.IdentifyUser("u1", "Ann", "ann@example.test");
        // The adjacent literals join into a single text, so the space at the end of each piece is
        // part of the expected JSON. Property order counts too, because whole texts are compared.
        Texts expected{
            "Identify u1",
            R"(PeopleSet {"$userId": "u1", "$firebaseId": "u1", "Username": "Ann", "Device Name": "desk-7", )"
            R"("Device Model": "ThinkStation", "Device Type": "Desktop", "Graphics Device Name": "Null Device", )"
            R"("System Memory Size": 16384})",
            "PeopleSetEmail ann@example.test",
        };
        if (c.Env) {
            expected.push_back(*c.Env);
        }
        EXPECT_EQ(mixpanel.CallTexts(), expected);
        EXPECT_TRUE(capture->Contains(engine::LogLevel::Information, c.Logged));
    }
}

TEST_F(MixpanelSdkImplementationTest, EveryOtherOperationForwardsAsItSays) {
    MixpanelSdkImplementation analytics{mixpanel, Device, CodeStatics::Flags()};
    // Personal comes before AgeRange in the expected text: properties keep the order in which they
    // were given and are not sorted.
    analytics.AppendUserProperties({{"Personal", "likes cats"}, {"AgeRange", "18-24"}});
    analytics.SetUsername("Ann");
    // The age is sent as a number. The user id leaves no trace in the recorded calls, so this
    // operation does not identify the user by itself.
    analytics.IdentifyAge("u1", 31);
    analytics.TrackEvent(OrvellsAnalyticsEvent::ShopOpened);
    analytics.TrackEvent("TutorialStarted");
    analytics.TrackEvent("NpcSelected", "Npc", "npc-2");
    analytics.TrackEvent("TextMessageSent", {{"User message", "hi"}, {"IsVoice", "False"}});
    analytics.TimeEvent("Chat");
    analytics.FlushEvents();
    EXPECT_EQ(mixpanel.CallTexts(), (Texts{
                                        R"(PeopleSet {"Personal": "likes cats", "AgeRange": "18-24"})",
                                        "PeopleSetName Ann",
                                        R"(PeopleSet {"age": 31})",
                                        "Track ShopOpened {}",
                                        "Track TutorialStarted {}",
                                        R"(Track NpcSelected {"Npc": "npc-2"})",
                                        R"(Track TextMessageSent {"User message": "hi", "IsVoice": "False"})",
                                        "StartTimedEvent Chat",
                                        "Flush",
                                    }));
}

TEST_F(MixpanelSdkImplementationTest, CreateAccountTimeSetsTheNewYorkDate) {
    // New York is four hours behind UTC on this date, so 03:30 on 10 March is 23:30 on 9 March
    // there. A date taken straight from UTC would be a day late.
    clock->SetUtcNow(engine::DateTime(2025, 3, 10, 3, 30, 0, 0, engine::DateTimeKind::Utc));
    MixpanelSdkImplementation analytics{mixpanel, Device, CodeStatics::Flags()};
    analytics.CreateAccountTime("u1");
    EXPECT_EQ(mixpanel.CallTexts(), (Texts{"Identify u1", R"(PeopleSet {"created_at": "09 March 2025"})"}));

    // Noon UTC is 08:00 in New York, the same day. This row is about the format: the day is padded
    // to two digits.
    const engine::DateTime summer(2024, 7, 4, 12, 0, 0, 0, engine::DateTimeKind::Utc);
    EXPECT_EQ(MixpanelSdkImplementation::FormatAccountDate(summer, "America/New_York"), "04 July 2024");
    const engine::DateTime lateUtc(2024, 12, 31, 23, 30, 0, 0, engine::DateTimeKind::Utc);
    EXPECT_EQ(MixpanelSdkImplementation::FormatAccountDate(lateUtc, "Nowhere/Unknown"), "31 December 2024")
        << "a zone that cannot be used gives the UTC date";
    EXPECT_EQ(MixpanelSdkImplementation::FormatAccountDate(lateUtc, "America/New_York"), "31 December 2024");
    // 02:00 UTC on New Year's Day is 21:00 the evening before in New York, so day, month and year
    // all change. The late December time above is 18:30 there and keeps its date.
    const engine::DateTime newYearUtc(2025, 1, 1, 2, 0, 0, 0, engine::DateTimeKind::Utc);
    EXPECT_EQ(MixpanelSdkImplementation::FormatAccountDate(newYearUtc, "America/New_York"),
              "31 December 2024");
}
