/*
 * Tests the personality traits of companions, from the backend reply to the badge shown for them.
 * At launch the provider asks for the variables of each companion's agent, splits the trait text
 * at commas and keeps the pieces by companion id; a companion whose request fails or brings
 * nothing is logged and left without traits. Badges are looked up separately, by trait text, in a
 * source that has to be registered first.
 */
#include "game/NpcSelection/NpcAttributesProvider.h"
#include "engine/log/Log.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/FakeWebSocket.h"
#include "game/NpcSelection/NpcAttributeScriptableObjectProvider.h"
#include "game/NpcSelection/NpcAttributeScriptableObjectSource.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/CompanionServices.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"

#include <gmock/gmock.h>

#include <string>

using namespace testsupport;
using engine::net::FakeHttpReply;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The argument is placed in the reply as raw JSON, not as text: a string has to bring its own
// quotation marks, and null stands for a missing value.
std::string TraitsReply(const std::string& traits) {
    return R"({"conversationId":"nil","variables":{"npc_personality_traits":{"name":"npc_personality_traits",)"
           R"("type":"string","value":)" +
           traits + R"(,"defaultValue":null}}})";
}

class NpcAttributesProviderTest : public ::testing::Test {
protected:
    NpcAttributesProviderTest() { auth.SignIn("user-1", "token-1"); }

    std::string VariablesUrl(const std::string& agentId) const {
        return "https://ai.test/chat/" + agentId + "/variables?conversationId=nil";
    }

    // Steps the loop until the launch task is done, so the replies must be queued before this is
    // called. It also requires the task to succeed, which means that a failed request may not
    // escape from the launch.
    void Launch() {
        engine::Task<void> launch = attributes.Initialize();
        StepUntilDone(loop, launch);
        ASSERT_TRUE(launch.IsCompletedSuccessfully());
    }

    engine::FrameLoop loop;
    engine::net::FakeHttpClient http;
    engine::net::FakeWebSocketFactory webSockets;
    FakeOrvellsFirebaseAuth auth;
    // Wispen is built on the client, the sockets and the auth above it, and the attributes
    // provider on Wispen and the definitions, so this order has to stay.
    game::Wispen wispen{http, webSockets, auth, game::Constants("https://ai.test")};
    DefinitionsScene content{loop};
    game::NpcAttributesProvider attributes{wispen, *content.Definitions};
};

TEST_F(NpcAttributesProviderTest, TraitsAreSplitAtCommasKeepingEveryPieceUnchanged) {
    // Cutting this text at its commas gives an empty piece, Kind, an empty piece, Curious with a
    // leading space, and another empty piece. The empty ones are dropped and the space is kept.
    http.EnqueueFor(VariablesUrl("agent-a"),
                    FakeHttpReply::Status(200, TraitsReply(R"(",Kind,, Curious,")")));
    http.EnqueueFor(VariablesUrl("agent-b"), FakeHttpReply::Status(200, TraitsReply("null")));
    Launch();

    EXPECT_THAT(attributes.GetAttributesForNpc(NpcA), ElementsAre("Kind", " Curious"));
    EXPECT_THAT(attributes.GetAttributesForNpc(NpcB), IsEmpty()) << "a missing value is no traits";
    EXPECT_THAT(attributes.GetAttributesForNpc("npc-gone"), IsEmpty());
}

TEST_F(NpcAttributesProviderTest, ACompanionWithoutTheVariableOrAReplyIsLeftWithoutTraits) {
    // A valid reply that lacks the variable, as opposed to the null value in the test above. It is
    // worth a warning, and npc-b must still get its trait.
    http.EnqueueFor(VariablesUrl("agent-a"),
                    FakeHttpReply::Status(200, R"({"conversationId":"nil","variables":{}})"));
    http.EnqueueFor(VariablesUrl("agent-b"), FakeHttpReply::Status(200, TraitsReply(R"("Brave")")));
    engine::ScopedLogCapture capture;
    Launch();

    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "Npc `npc-a` did not return any attributes"));
    EXPECT_THAT(attributes.GetAttributesForNpc(NpcA), IsEmpty());
    EXPECT_THAT(attributes.GetAttributesForNpc(NpcB), ElementsAre("Brave")) << "the others are unaffected";
}

TEST_F(NpcAttributesProviderTest, AFailedFetchIsLoggedAndTheLaunchGoesOn) {
    // Two ways to get no data: an error status, and a success with an empty body. The first is
    // logged as an exception and as a warning, and for the second a warning is expected.
    http.EnqueueFor(VariablesUrl("agent-a"), FakeHttpReply::Status(503));
    http.EnqueueFor(VariablesUrl("agent-b"), FakeHttpReply::Empty(200));
    engine::ScopedLogCapture capture;
    Launch();

    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "503"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "Npc `npc-a` did not return any attributes"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "Npc `npc-b` did not return any attributes"));
}

TEST(NpcAttributeScriptableObjectProviderTest, BadgesMatchTheTraitTextExactly) {
    engine::FrameLoop loop;
    engine::scene::Scene scene(loop);
    auto& source = scene.CreateObject("Attributes").AddComponent<game::NpcAttributeScriptableObjectSource>();
    auto kind = std::make_shared<game::NpcAttributeInfoScriptableObject>();
    kind->AttributeName = "Kind";
    source.SetAttributes({kind});
    game::NpcAttributeScriptableObjectProvider provider;
    // Asking before a source is registered gives null and does not fail.
    EXPECT_EQ(provider.GetNpcAttributeInfo("Kind"), nullptr) << "no source registered";

    provider.RegisterSource(source);
    EXPECT_EQ(provider.GetNpcAttributeInfo("Kind"), kind);
    // Neither case nor spaces are adjusted. A trait that kept its leading space from the split is
    // therefore a different text from the one without it.
    EXPECT_EQ(provider.GetNpcAttributeInfo("kind"), nullptr);
    EXPECT_EQ(provider.GetNpcAttributeInfo(" Kind"), nullptr);
}

} // namespace
