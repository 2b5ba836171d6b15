/*
 * Exercises friend requests made from a deep-link invite, and the fetch of the friends list,
 * against a scripted HTTP client. A test queues the replies, then signs a user in through the
 * harness, which raises the facade's success event and steps three frames. The bodies sent to the
 * request URL are then compared in order. Whether an invite goes out depends on the link, on the
 * signed-in user and on how the last attempt ended, so the order of sign-ins within a test
 * matters.
 */
#include "game/Social/SocialServices.h"
#include "engine/log/Log.h"
#include "engine/net/FakeHttpClient.h"
#include "tests/game/Social/SocialTestSupport.h"

#include <gmock/gmock.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

using engine::net::FakeHttpReply;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::SocialHarness;

namespace {

// Inheriting the harness lets test bodies use http, social and links directly. The launch URL is a
// constructor argument because the harness reads it while it is being built.
class SocialServicesTest : public ::testing::Test, protected SocialHarness {
protected:
    explicit SocialServicesTest(const std::string& launchUrl = "l://o?invite=inviter-1")
        : SocialHarness(launchUrl) {}
};

struct InviteCase {
    const char* Name;
    std::string InviteValue;
    // The body of the one request sent; none when none is.
    std::optional<std::string> Sent;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// InviteCase. Failures then show the case name instead of raw bytes.
void PrintTo(const InviteCase& value, std::ostream* out) {
    *out << value.Name;
}

// Holds no harness, since the link differs per case and is needed at construction; the test body
// builds its own.
class SocialServicesInviteTest : public ::testing::TestWithParam<InviteCase> {};

TEST_P(SocialServicesInviteTest, OnlyAnotherPlayersWellFormedIdIsSentDecoded) {
    SocialHarness fixture("l://o?invite=" + GetParam().InviteValue);
    // Queued for the rejected values too, so that a request sent by mistake is answered and shows
    // up in FriendRequests.
    fixture.http.EnqueueFor(fixture.RequestUrl(), FakeHttpReply::Status(200, "true"));
    fixture.SignInAs("user-1");
    if (GetParam().Sent) {
        EXPECT_THAT(fixture.FriendRequests(), ElementsAre(*GetParam().Sent));
    } else {
        EXPECT_THAT(fixture.FriendRequests(), IsEmpty());
        EXPECT_THAT(fixture.http.UnexpectedRequests(), IsEmpty());
    }
}

// The length limit is pinned from both sides, 128 accepted and 129 refused. Checks apply to the
// decoded value: "user%2D1" becomes "user-1", the signed-in user, and "a%2Fb" becomes "a/b". Test
// names come from Name because GoogleTest does not accept characters such as '%' in them.
INSTANTIATE_TEST_SUITE_P(
    InviteValues, SocialServicesInviteTest,
    ::testing::Values(InviteCase{"PlainId", "Inviter_2-b", std::string("Inviter_2-b")},
                      InviteCase{"PercentEncoded", "inviter%2D2%5F", std::string("inviter-2_")},
                      InviteCase{"LongestId", std::string(128, 'a'), std::string(128, 'a')},
                      InviteCase{"Empty", "", std::nullopt}, InviteCase{"OwnId", "user-1", std::nullopt},
                      InviteCase{"OwnIdEncoded", "user%2D1", std::nullopt},
                      InviteCase{"TooLong", std::string(129, 'a'), std::nullopt},
                      InviteCase{"Slash", "a%2Fb", std::nullopt}, InviteCase{"Space", "a%20b", std::nullopt},
                      InviteCase{"Markup", "<script>", std::nullopt},
                      InviteCase{"NonAscii", "%C3%A9", std::nullopt}),
    [](const ::testing::TestParamInfo<InviteCase>& info) { return std::string(info.param.Name); });

TEST_F(SocialServicesTest, ALinkIsSentOncePerUserAndAgainForAnotherUserOrAnotherLink) {
    // Three replies for five sign-ins: all three must be used, and no further request may go out.
    http.EnqueueFor(RequestUrl(), FakeHttpReply::Status(200, "true"));
    http.EnqueueFor(RequestUrl(), FakeHttpReply::Status(200, "true"));
    http.EnqueueFor(RequestUrl(), FakeHttpReply::Status(200, "true"));
    SignInAs("user-1");
    SignInAs("user-1"); // the same link and user: nothing new
    SignInAs("user-2");
    // user-2 has already sent inviter-1, so only the new link makes another request due.
    links.Links.Open("l://o?invite=inviter-3");
    SignInAs("user-2");
    SignInAs("user-2");
    EXPECT_THAT(FriendRequests(), ElementsAre("inviter-1", "inviter-1", "inviter-3"));
    EXPECT_THAT(http.UnexpectedRequests(), IsEmpty());
    EXPECT_EQ(http.UnusedReplies(), 0u);
}

TEST_F(SocialServicesTest, ARefusalIsLoggedAndNotSentAgain) {
    engine::ScopedLogCapture capture;
    // A refusal is a delivered answer with status 200, so it settles the invite just as "true"
    // does.
    http.EnqueueFor(RequestUrl(), FakeHttpReply::Status(200, "false"));
    SignInAs("user-1");
    SignInAs("user-1");
    EXPECT_THAT(FriendRequests(), ElementsAre("inviter-1"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Information,
                                  "Could not establish a relationship with inviter-1"));
}

TEST_F(SocialServicesTest, ARequestThatFailedInTransportGoesAgainAtTheNextSignIn) {
    engine::ScopedLogCapture capture;
    http.EnqueueFor(RequestUrl(), FakeHttpReply::TransportFailure("no route"));
    http.EnqueueFor(RequestUrl(), FakeHttpReply::Status(200, "true"));
    SignInAs("user-1");
    EXPECT_GE(capture->Count(engine::LogLevel::Exception), 1u);
    SignInAs("user-1");
    // The second attempt succeeded, so this third sign-in must add nothing to the two requests.
    SignInAs("user-1");
    EXPECT_THAT(FriendRequests(), ElementsAre("inviter-1", "inviter-1"));
}

TEST_F(SocialServicesTest, TheFriendsAreFetchedAndABadReplyGivesNoFriends) {
    // No value means never fetched, which differs from the empty friends map a bad reply leaves.
    EXPECT_EQ(social.SocialData(), std::nullopt);
    const std::string url = endpoints.GetSocialData.EndpointLink();
    http.EnqueueFor(
        url, FakeHttpReply::Status(
                 200, R"({"Friends":{"u2":{"UserName":"Juno","Accepted":true},"u3":{"UserName":"Kai"}}})"));
    engine::Task<void> fetch = social.TryGetSocials();
    testsupport::StepUntilDone(loop, fetch);
    ASSERT_TRUE(social.SocialData());
    // Kai's entry has no Accepted field, which reads as false.
    EXPECT_EQ(social.SocialData()->Friends,
              (std::map<std::string, game::FriendData>{{"u2", {"Juno", true}}, {"u3", {"Kai", false}}}));

    engine::ScopedLogCapture capture;
    // The first bad body arrives while Juno and Kai are still held, so an empty map shows that the
    // old friends are dropped.
    for (const char* body : {"", "null", "{not json"}) {
        http.EnqueueFor(url, FakeHttpReply::Status(200, body));
        engine::Task<void> again = social.TryGetSocials();
        testsupport::StepUntilDone(loop, again);
        ASSERT_TRUE(again.IsCompletedSuccessfully()) << body;
        ASSERT_TRUE(social.SocialData()) << body;
        EXPECT_THAT(social.SocialData()->Friends, IsEmpty()) << body;
    }
}

class SocialServicesWithoutLinkTest : public SocialServicesTest {
protected:
    // TEST_F builds its fixture without arguments, so a different launch URL needs a class of its
    // own.
    SocialServicesWithoutLinkTest() : SocialServicesTest("") {}
};

TEST_F(SocialServicesWithoutLinkTest, NoLinkSendsNoRequest) {
    SignInAs("user-1");
    EXPECT_THAT(http.Requests(), IsEmpty());
    EXPECT_THAT(http.UnexpectedRequests(), IsEmpty());
}

} // namespace
