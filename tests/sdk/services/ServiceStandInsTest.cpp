/*
 * Exercises the desktop and fake versions of the attribution, session, crash and share services,
 * with no real backend involved. The first three are checked through their own call lists and one
 * shared log capture. The share sheets are checked through the callback passed to Share, which
 * turns each result and app name into one string.
 */
#include "engine/log/Log.h"
#include "sdk/appsflyer/LoggingAppsFlyer.h"
#include "sdk/sentry/LoggingSentry.h"
#include "sdk/share/DesktopNativeShare.h"
#include "sdk/share/FakeNativeShare.h"
#include "sdk/smartlook/LoggingSmartlook.h"

#include <gmock/gmock.h>

#include <sstream>

using ::testing::ElementsAre;

TEST(ServiceStandInsTest, TheAttributionSessionAndCrashStandInsRecordAndLogEveryCall) {
    engine::ScopedLogCapture capture;
    sdk::LoggingAppsFlyer appsFlyer;
    sdk::LoggingSmartlook smartlook;
    sdk::LoggingSentry sentry;
    appsFlyer.SetCustomerUserId("u1");
    appsFlyer.SendEvent("af_login", {});
    // The keys are passed as b, a but expected as a, b: the recorded text is sorted by key,
    // whatever order the caller used.
    appsFlyer.SendEvent("af_purchase", {{"b", "2"}, {"a", "1"}});
    smartlook.SetUserIdentifier("u1");
    sentry.SetUser({"u1"});

    EXPECT_THAT(appsFlyer.Calls(), ElementsAre("SetCustomerUserId u1", "SendEvent af_login {}",
                                               R"(SendEvent af_purchase {"a":"1","b":"2"})"));
    EXPECT_THAT(smartlook.Calls(), ElementsAre("SetUserIdentifier u1"));
    EXPECT_THAT(sentry.Calls(), ElementsAre("SetUser u1"));
    // One capture spans all three objects, so this also pins the order across services; the prefix
    // appears only in the log, not in Calls().
    EXPECT_THAT(capture->Messages(engine::LogLevel::Information),
                ElementsAre("AppsFlyer: SetCustomerUserId u1", "AppsFlyer: SendEvent af_login {}",
                            R"(AppsFlyer: SendEvent af_purchase {"a":"1","b":"2"})",
                            "Smartlook: SetUserIdentifier u1", "Sentry: SetUser u1"));
}

TEST(ServiceStandInsTest, TheDesktopShareSheetPrintsTheSharedTextAndReportsItShared) {
    engine::ScopedLogCapture capture;
    sdk::DesktopNativeShare share;
    std::ostringstream out;
    std::vector<std::string> answers;
    auto record = [&](sdk::ShareResult result, const std::string& app) {
        answers.push_back(std::string(sdk::ToName(result)) + " " + app);
    };
    share.Share({"Lumakin", "Add me as a friend!", "https://x.test/invite/u1"}, record);
    // Until a stream is set, the text goes to the log. The exact match on out below shows that the
    // u1 share never reached the stream.
    share.SetOutput(&out);
    share.Share({"Lumakin", "Add me as a friend!", "https://x.test/invite/u2"}, record);

    EXPECT_EQ(out.str(), "[share] Lumakin: Add me as a friend! https://x.test/invite/u2\n");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Information,
                                  "[share] Lumakin: Add me as a friend! https://x.test/invite/u1"));
    EXPECT_THAT(answers, ElementsAre("Shared console", "Shared console"));
}

TEST(ServiceStandInsTest, TheFakeShareSheetRecordsRequestsAndAnswersAsScripted) {
    sdk::FakeNativeShare share;
    std::vector<std::string> answers;
    auto record = [&](sdk::ShareResult result, const std::string& app) {
        answers.push_back(std::string(sdk::ToName(result)) + " " + app);
    };
    share.Share({"S", "T", "U"}, record);
    // The first share was answered at once with "Shared Messages". From here a request waits for
    // Answer, so the count stays at 1 after the second Share.
    share.AnswerByHand = true;
    share.Share({"S2", "T2", "U2"}, record);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(share.Answer(sdk::ShareResult::NotShared, ""));
    // The previous Answer used up the waiting request, so this one returns false and "again" never
    // reaches the callback.
    EXPECT_FALSE(share.Answer(sdk::ShareResult::Shared, "again"));

    // ASSERT stops the test here on a wrong size, before index 1 is read.
    ASSERT_EQ(share.Requests().size(), 2u);
    EXPECT_EQ(share.Requests()[1].Url, "U2");
    // The trailing space in "NotShared " comes from joining the name, a space and an empty app.
    EXPECT_THAT(answers, ElementsAre("Shared Messages", "NotShared "));
}
