#include "engine/prefs/IPreferences.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationship.h"
#include "game/Analytics/MixpanelEventHandler.h"
#include "game/Analytics/SmartlookOrvellsInitializer.h"
#include "game/AppsFlyer/AppsFlyerHandler.h"
#include "game/Feedback/FeedbackProvider.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/Notifications/DesktopNotificationManager.h"
#include "game/Notifications/INotificationsManagerBase.h"
#include "game/NpcVisual/Customization/NpcCustomizationServices.h"
#include "game/Sentry/SentryConfigurationController.h"
#include "game/Social/SocialServices.h"
#include "game/UserData/InitDataProvider.h"
#include "sdk/appsflyer/LoggingAppsFlyer.h"
#include "sdk/mixpanel/LoggingMixpanel.h"
#include "sdk/sentry/LoggingSentry.h"
#include "sdk/smartlook/LoggingSmartlook.h"
#include "tests/game/support/GameBindingsTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class EngagementBindingsTest : public testsupport::GameBindingsTest {
protected:
    EngagementBindingsTest() {
        auth.SignIn("user-1", "token-1");
        Run();
    }

    template <class TStandIn, class TContract> TStandIn* StandIn() {
        return dynamic_cast<TStandIn*>(container.Resolve<TContract>());
    }
};

TEST_F(EngagementBindingsTest, TheEagerServicesListenFromTheStartAndTheCrashUserComesFirstAfterSignIn) {
    // The event handler, the attribution and session-recording users and the friend request.
    EXPECT_EQ(auth.SignInSuccessEvent().SubscriberCount(), 4u);
    // The subscriber counts in this test are exact, so a new eager listener on one of these
    // events, or one that subscribes twice, has to be reflected in the number.
    EXPECT_EQ(auth.SignInFailEvent().SubscriberCount(), 1u);
    EXPECT_EQ(container.Resolve<game::NpcPlayerRelationship>()->RelationshipUpdatedEvent().SubscriberCount(),
              1u);
    EXPECT_NE(container.Resolve<game::MixpanelEventHandler>(), nullptr);
    // The event handler tracks every outfit change.
    EXPECT_EQ(
        container.Resolve<game::NpcCustomizationServices>()->NpcCustomizationUpdatedEvent().SubscriberCount(),
        1u);
    EXPECT_NE(container.Resolve<game::AppsFlyerHandler>(), nullptr);
    EXPECT_NE(container.Resolve<game::SmartlookOrvellsInitializer>(), nullptr);
    EXPECT_NE(container.Resolve<game::SocialServices>(), nullptr);
    EXPECT_NE(container.Resolve<game::FeedbackProvider>(), nullptr);

    const auto postAuthentication = container.ResolveAll<game::IInitializePostAuthentication>();
    auto* sentry = container.Resolve<game::SentryConfigurationController>();
    // ElementsAre checks the length as well as the order, so a third post-authentication step
    // fails here too. The casts bring two unrelated classes to the interface type that the list
    // holds.
    EXPECT_THAT(postAuthentication, ElementsAre(static_cast<game::IInitializePostAuthentication*>(sentry),
                                                static_cast<game::IInitializePostAuthentication*>(
                                                    container.Resolve<game::InitDataProvider>())));
}

TEST_F(EngagementBindingsTest, AStartWithAStoredSignInIdentifiesTheUserInAllFourServices) {
    // Two routes carry the user id. The event reaches the analytics, attribution and
    // session-recording listeners, while the crash reporter learns the user from its controller's
    // own Initialize, so the test has to trigger both.
    auth.SignInSuccessEvent().Raise(&auth, "");
    engine::Task<void> crashUser = container.Resolve<game::SentryConfigurationController>()->Initialize();
    // No frame is stepped before this check: the controller's task has to be complete when
    // Initialize returns.
    ASSERT_TRUE(crashUser.IsCompletedSuccessfully());
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument in two. ElementsAre allows these calls in this order and no others.
    EXPECT_THAT((StandIn<sdk::LoggingAppsFlyer, sdk::IAppsFlyer>()->Calls()),
                ElementsAre("SetCustomerUserId user-1", "SendEvent af_login {}"));
    EXPECT_THAT((StandIn<sdk::LoggingSmartlook, sdk::ISmartlook>()->Calls()),
                ElementsAre("SetUserIdentifier user-1"));
    EXPECT_THAT((StandIn<sdk::LoggingSentry, sdk::ISentry>()->Calls()), ElementsAre("SetUser user-1"));
    auto* mixpanel = StandIn<sdk::LoggingMixpanel, sdk::IMixpanel>();
    ASSERT_NE(mixpanel, nullptr);
    // Contains is used because the event handler may record other calls next to the
    // identification, and those are not the subject here.
    EXPECT_THAT(mixpanel->CallTexts(), ::testing::Contains("Identify user-1"));
}

TEST_F(EngagementBindingsTest, TheDesktopNotificationManagerIsTickedEveryFrame) {
    auto* manager = StandIn<game::DesktopNotificationManager, game::INotificationsManagerBase>();
    ASSERT_NE(manager, nullptr);

    // Ticked each frame: a notification whose time has come is shown.
    manager->ScheduleAndRegisterLocalNotification("Soon", "T", "M", loop.Time().UtcNow(), "DefaultChannelID",
                                                  0);
    // The notification was scheduled for the loop's current time, so it is already due and a
    // single frame has to remove it from the list. Without a tick it would still be there.
    loop.Step();
    EXPECT_TRUE(manager->ScheduledNotifications().empty());
}

} // namespace
