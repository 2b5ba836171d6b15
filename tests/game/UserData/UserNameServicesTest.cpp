/*
 * Checks where the player's name comes from and what setting it does. A fetch replaces the local
 * name; setting one changes it at once, reports it to analytics and posts it to the backend, whose
 * answer does not decide the result.
 */
#include "game/UserData/UserNameServices.h"

#include "engine/async/Task.h"
#include "engine/log/Log.h"
#include "engine/net/FakeHttpClient.h"
#include "tests/game/support/PlayerDataFetch.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::net;

namespace {

class UserNameServicesTest : public testsupport::PlayerDataFetchTest {
protected:
    // Has to run before the first Fetch, so that the service is listening when the data arrives.
    UserNameServicesTest() { services.OnInjected(); }

    testsupport::RecordingMixpanel mixpanel;
    game::UserNameServices services{Provider, Endpoints.SetUserName, mixpanel};
};

} // namespace

TEST_F(UserNameServicesTest, TheNameFollowsEveryFetch) {
    EXPECT_EQ(services.GetUserName(), "");
    EXPECT_FALSE(services.IsUserNameSet());

    Fetch(R"({"UserName":"Ana"})");
    EXPECT_EQ(services.GetUserName(), "Ana");
    EXPECT_TRUE(services.IsUserNameSet());

    // A null name clears the earlier one, and it reads as an empty string.
    Fetch(R"({"UserName":null})");
    EXPECT_EQ(services.GetUserName(), "");
    EXPECT_FALSE(services.IsUserNameSet());
}

TEST_F(UserNameServicesTest, AnEmptyNameIsRefusedAndPostsNothing) {
    EXPECT_FALSE(services.CanSetUserName(""));
    EXPECT_FALSE(services.TrySetUserName(""));
    EXPECT_TRUE(Http.Requests().empty());
    EXPECT_TRUE(mixpanel.Calls.empty());
}

// Blanks are not trimmed, so three spaces count as a name.
TEST_F(UserNameServicesTest, ANameOfBlanksIsTakenPostedAndSentToAnalytics) {
    Http.Enqueue(FakeHttpReply::Empty(200));
    EXPECT_TRUE(services.TrySetUserName("   "));
    EXPECT_TRUE(services.IsUserNameSet());
    EXPECT_EQ(services.GetUserName(), "   ");
    // One separating space plus the three of the name make four.
    EXPECT_EQ(mixpanel.Calls, (std::vector<std::string>{"SetUsername    "}));

    ASSERT_EQ(Http.Requests().size(), 1u);
    EXPECT_EQ(Http.LastRequest().Url, Endpoints.SetUserName.EndpointLink());
    // The body is the bare name, not JSON.
    EXPECT_EQ(Http.LastRequest().Body, "   ");
}

TEST_F(UserNameServicesTest, AFailedSaveKeepsTheLocalNameAndIsOnlyLogged) {
    ScopedLogCapture log;
    Http.Enqueue(FakeHttpReply::Status(500));
    EXPECT_TRUE(services.TrySetUserName("Ana"));
    // The save runs on after TrySetUserName has returned true, so frames are stepped to let its
    // failure reach the log.
    Loop.StepFrames(2);
    EXPECT_EQ(services.GetUserName(), "Ana");
    EXPECT_TRUE(log->Contains(LogLevel::Exception, "HTTP 500"));
}
