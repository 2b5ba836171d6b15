/*
 * Checks what the analytics, attribution, session and crash services report when a user signs in,
 * chats, selects a companion or changes an outfit. The real services sit on logging fakes that
 * turn each SDK call into a line of text, and the tests compare those lines in order. Three of the
 * services react to the sign-in event, so they must be injected before it is raised; the crash
 * service reads the user when it is initialised. The analytics fake is shared with other chat
 * services, so its calls are filtered first.
 */
#include "engine/log/Log.h"
#include "game/Analytics/MixpanelEventHandler.h"
#include "game/Analytics/SmartlookOrvellsInitializer.h"
#include "game/AppsFlyer/AppsFlyerHandler.h"
#include "game/Sentry/SentryConfigurationController.h"
#include "sdk/appsflyer/LoggingAppsFlyer.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "sdk/sentry/LoggingSentry.h"
#include "sdk/smartlook/LoggingSmartlook.h"
#include "tests/game/NpcVisual/OutfitCatalogue.h"
#include "tests/game/support/ChatServices.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace testsupport;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The four identity and event services over the chat's services, "user-1" (ana@lumakin.test) signed in.
class AnalyticsIdentitiesTest : public ChatServicesTest {
protected:
    // The catalogue is filled before the outfit service is injected, and the listeners are
    // injected before a test raises an event. Sentry has no such call here; its tests run
    // Initialize instead.
    AnalyticsIdentitiesTest() {
        Endpoints.Auth.Email = "ana@lumakin.test";
        RegisterOutfitCatalogue(Catalogue);
        Outfits.OnInjected();
        Handler.OnInjected();
        AppsFlyer.OnInjected();
        Smartlook.OnInjected();
    }

    // The analytics calls of this Part's events (the other services track into the same seam).
    std::vector<std::string> HandlerCalls() const {
        // A new event of the handler stays invisible to these tests until its prefix is added
        // here. Login matches anywhere in the call, so successes and failures both pass, and the
        // last comparison lets through the event with an empty name.
        std::vector<std::string> calls;
        for (const std::string& call : Mixpanel.Calls) {
            if (call.starts_with("IdentifyUser") || call.starts_with("TrackEvent TextMessage") ||
                call.starts_with("TrackEvent NpcSelected") ||
                call.starts_with("TrackEvent NpcCustomization") || call.find("Login") != std::string::npos ||
                call == "TrackEvent ") {
                calls.push_back(call);
            }
        }
        return calls;
    }

    // A value or parameters add a suffix to the name, so an expected bare name also proves that
    // the event carried neither.
    std::vector<std::string> AppEvents() const {
        std::vector<std::string> events;
        for (const auto& event : Facebook.AppEvents()) {
            events.push_back(event.Name + (event.ValueToSum ? " value" : "") +
                             (event.Parameters.empty() ? "" : " parameters"));
        }
        return events;
    }

    void SignInSucceeded(const std::string& name) {
        Endpoints.Auth.SignInSuccessEvent().Raise(&Endpoints.Auth, name);
    }

    // Construction follows this order: the SDK fakes come first because the services below are
    // given them, and Outfits comes before the Handler that takes it.
    sdk::FakeFacebookSdk Facebook;
    sdk::LoggingAppsFlyer AppsFlyerSdk;
    sdk::LoggingSmartlook SmartlookSdk;
    sdk::LoggingSentry SentrySdk;
    game::NpcCustomizationServices Outfits{NpcData, *Content.Definitions, Catalogue, Provider};
    game::MixpanelEventHandler Handler{Endpoints.Auth, Mixpanel, Messaging, Selection, Outfits, Facebook};
    game::AppsFlyerHandler AppsFlyer{Endpoints.Auth, AppsFlyerSdk};
    game::SmartlookOrvellsInitializer Smartlook{Endpoints.Auth, SmartlookSdk};
    game::SentryConfigurationController Sentry{Endpoints.Auth, SentrySdk};
};

TEST_F(AnalyticsIdentitiesTest, ATypedMessageAndItsReplyAreTrackedWithTheirTextAndVoiceFlag) {
    FetchChatPlayer();
    // Fetching the player may already have tracked something; clearing leaves only the calls of
    // the message itself.
    Mixpanel.Calls.clear();
    ScriptReply("c-1", "Hello Ana!");
    engine::Task<void> send = Messaging.SendMessageAsync("hi");
    StepUntilDone(Loop, send);
    EXPECT_THAT(HandlerCalls(),
                ElementsAre("TrackEvent TextMessageSent User message=hi IsVoice=False",
                            "TrackEvent TextMessageReceived User message=Hello Ana! IsVoice=False"));
    EXPECT_THAT(AppEvents(), ElementsAre("text_message_sent"));
}

TEST_F(AnalyticsIdentitiesTest, ASickCompanionsCannedReplyIsTrackedAsReceived) {
    FetchChatPlayer(1, "2020-01-01T00:00:00Z");
    ScriptChatLog();
    Mixpanel.Calls.clear();
    engine::Task<void> send = Messaging.SendMessageAsync("hi");
    // The send is complete without a single frame stepped and without a scripted reply: the canned
    // answer is produced on the spot, yet it is tracked like one from the server.
    ASSERT_TRUE(send.IsCompletedSuccessfully());
    EXPECT_THAT(HandlerCalls(),
                ElementsAre("TrackEvent TextMessageSent User message=hi IsVoice=False",
                            "TrackEvent TextMessageReceived User message=I feel sick. IsVoice=False"));
}

TEST_F(AnalyticsIdentitiesTest, ASignInIdentifiesTheUserThenTracksItsNameAndARestoredOneAnEmptyName) {
    SignInSucceeded("EmailLoginSuccessful");
    SignInSucceeded("");
    Endpoints.Auth.SignInFailEvent().Raise(&Endpoints.Auth, "GoogleLoginFailed");
    // The user id fills both the id and the name place, with the email last. A failed sign-in is
    // tracked without identifying anyone, so five calls come from three events.
    EXPECT_THAT(HandlerCalls(),
                ElementsAre("IdentifyUser user-1 user-1 ana@lumakin.test", "TrackEvent EmailLoginSuccessful",
                            "IdentifyUser user-1 user-1 ana@lumakin.test", "TrackEvent ",
                            "TrackEvent GoogleLoginFailed"));
}

TEST_F(AnalyticsIdentitiesTest, EverySelectionAndOutfitChangeIsTracked) {
    FetchChatPlayer();
    Mixpanel.Calls.clear();
    ASSERT_TRUE(Selection.TrySetSelection(std::string(NpcB)));
    // A refused selection must leave no event. The same holds for the outfit below that throws, so
    // four attempts give only two tracked calls.
    ASSERT_FALSE(Selection.TrySetSelection(std::string("nobody")));
    Http.EnqueueFor(Endpoints.SetNpcData.EndpointLink(), engine::net::FakeHttpReply::Status(200));
    Outfits.SetCustomization(NpcB, "hat_b");
    EXPECT_THROW(Outfits.SetCustomization(NpcB, "deco_a"), std::invalid_argument);
    EXPECT_THAT(HandlerCalls(),
                ElementsAre("TrackEvent NpcSelected Npc=npc-b", "TrackEvent NpcCustomizationUpdated"));
}

TEST_F(AnalyticsIdentitiesTest, TheAttributionSessionAndCrashServicesKnowTheUser) {
    engine::ScopedLogCapture capture;
    SignInSucceeded("GuestLoginSuccessful");
    engine::Task<void> sentry = Sentry.Initialize();
    EXPECT_TRUE(sentry.IsCompletedSuccessfully());
    // The order matters: the id is set before the login event is sent, so that the event is sent
    // with the user already known.
    EXPECT_THAT(AppsFlyerSdk.Calls(), ElementsAre("SetCustomerUserId user-1", "SendEvent af_login {}"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Information, "AppsFlyer User ID set to: user-1"));
    EXPECT_THAT(SmartlookSdk.Calls(), ElementsAre("SetUserIdentifier user-1"));
    EXPECT_THAT(SentrySdk.Calls(), ElementsAre("SetUser user-1"));
}

TEST_F(AnalyticsIdentitiesTest, AnEmptyUserIdStopsOnlyTheAttribution) {
    engine::ScopedLogCapture capture;
    Endpoints.Auth.UserId = "";
    SignInSucceeded("GuestLoginSuccessful");
    engine::Task<void> sentry = Sentry.Initialize();
    EXPECT_THAT(AppsFlyerSdk.Calls(), IsEmpty());
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error,
                                  "User ID is null or empty. Unable to set AppsFlyer User ID."));
    // Only the attribution service checks for an empty id. The session and crash services pass it
    // on, which leaves the trailing space in their lines.
    EXPECT_THAT(SmartlookSdk.Calls(), ElementsAre("SetUserIdentifier "));
    EXPECT_THAT(SentrySdk.Calls(), ElementsAre("SetUser "));
    // The three spaces are the separators around two empty values, the id and the name; the email
    // is still sent.
    EXPECT_THAT(HandlerCalls(),
                ElementsAre("IdentifyUser   ana@lumakin.test", "TrackEvent GuestLoginSuccessful"));
}

} // namespace
