/*
 * Exercises the provider that fetches the remote configuration first and the player's data second,
 * installs the result as the current snapshot and then raises an event. A fake HTTP client
 * supplies the replies, either queued per address or held back until the test releases them.
 * Failed fetches must leave the earlier snapshot alone, and so must replies that arrive after a
 * newer one or after the user has changed. The fixture collects each snapshot it is sent, so its
 * size tells how many fetches were installed.
 */
#include "game/UserData/InitDataProvider.h"

#include "engine/json/JsonCodec.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/HttpTransportException.h"
#include "game/Endpoints/EndpointRequestException.h"
#include "tests/game/support/BackendEndpoints.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::net;

namespace {

const std::string ConfigUrl = "https://backend.test/get-remote-configs-v3";
const std::string DataUrl = "https://backend.test/get-user-init-data-v10";
// The value 3 reappears in the checks of GetMaxHunger, which show that this reply was applied.
const std::string Config = R"({"CaringConfig":{"MaxHunger":3}})";

class InitDataProviderTest : public ::testing::Test {
protected:
    // Signs a user in and subscribes before any fetch, so no event is missed.
    InitDataProviderTest() {
        endpoints.Auth.SignIn("user-1", "token-1");
        provider.InitDataFetchedEvent().Subscribe([this](game::InitDataProvider* sender,
                                                         const game::InitDataFetchedArgs& args) {
            EXPECT_EQ(sender, &provider);
            // Compares pointers: a handler that asks the provider must get the very object the
            // event carries.
            EXPECT_EQ(provider.InitData(), args.InitData()) << "the snapshot is installed before the event";
            received.push_back(args.InitData());
        });
    }

    // Steps the loop until the task is done, so the returned task can be inspected directly. Tests
    // that need a fetch to stay open call the provider's own Initialize instead.
    Task<void> Initialize() {
        Task<void> task = provider.Initialize();
        testsupport::StepUntilDone(loop, task);
        return task;
    }

    // Completes a fetch that answers with this reply.
    void Fetch(const std::string& reply) {
        // Both replies are queued before the start because the second request follows from the
        // first without returning to the test.
        http.EnqueueFor(ConfigUrl, FakeHttpReply::Status(200, Config));
        http.EnqueueFor(DataUrl, FakeHttpReply::Status(200, reply));
        ASSERT_TRUE(Initialize().IsCompletedSuccessfully());
    }

    FrameLoop loop;
    FakeHttpClient http;
    // Declaration order matters from here on: each of these objects is constructed from ones above
    // it.
    testsupport::BackendEndpoints endpoints{http, "https://backend.test"};
    game::RemoteConfigsProvider remoteConfigs{endpoints.GetRemoteConfigs};
    game::InitDataProvider provider{endpoints.Auth, endpoints.GetUserInitData, remoteConfigs};
    std::vector<std::shared_ptr<game::InitData>> received;
};

} // namespace

// No reply is queued for the player data, since a signed-out fetch must stop after the
// configuration. It still succeeds, but leaves the snapshot null and raises no event.
TEST_F(InitDataProviderTest, SignedOutFetchesOnlyTheConfiguration) {
    endpoints.Auth.SignOut().Forget();
    http.EnqueueFor(ConfigUrl, FakeHttpReply::Status(200, Config));
    ASSERT_TRUE(Initialize().IsCompletedSuccessfully());

    EXPECT_EQ(remoteConfigs.GetMaxHunger(), 3);
    ASSERT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(provider.InitData(), nullptr);
    EXPECT_TRUE(received.empty());
}

// The order of the recorded requests proves that the configuration is fetched before the player
// data.
TEST_F(InitDataProviderTest, FetchesTheConfigurationFirstThenRaisesTheSnapshot) {
    Fetch(R"({"UserName":"Ana","IsOnboardingComplete":true,"CurrencyData":{"Coins":5,"Diamonds":1}})");

    ASSERT_EQ(http.Requests().size(), 2u);
    EXPECT_EQ(http.Requests()[0].Url, ConfigUrl);
    EXPECT_EQ(http.Requests()[1].Url, DataUrl);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]->UserName, "Ana");
    EXPECT_EQ(received[0]->CurrencyData->Coins, 5);
    EXPECT_EQ(remoteConfigs.GetMaxHunger(), 3);
}

// All three replies mean a player without stored data. Comparing the written JSON with that of a
// default record covers every section at once, and the event is still raised.
TEST_F(InitDataProviderTest, ANewPlayerOrAnEmptyOrNullReplyGivesASnapshotWithoutSections) {
    for (const std::string reply : {"{}", "", "null"}) {
        SCOPED_TRACE("`" + reply + "`");
        // The provider and the list live through the whole loop, so the list is emptied to count
        // one event per reply.
        received.clear();
        ScopedLogCapture log;
        Fetch(reply);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(engine::json::Write(*received[0]), engine::json::Write(game::InitData()));
        EXPECT_EQ(log->Count(LogLevel::Error), 0u);
    }
}

TEST_F(InitDataProviderTest, AnUnparsableReplyFailsTheFetchAndKeepsThePreviousSnapshot) {
    Fetch(R"({"UserName":"Ana","IsOnboardingComplete":true})");
    const auto previous = provider.InitData();

    ScopedLogCapture log;
    http.EnqueueFor(ConfigUrl, FakeHttpReply::Status(200, Config));
    // The reply is cut off inside a member name, although the request itself succeeded with status
    // 200.
    http.EnqueueFor(DataUrl, FakeHttpReply::Status(200, R"({"UserName":"Ana","IsOnboard)"));
    Task<void> task = Initialize();

    ASSERT_TRUE(task.IsFaulted()) << "the caller sees the failure and can offer a retry";
    EXPECT_THROW(std::rethrow_exception(task.Exception()), engine::json::JsonError);
    // Pointer equality shows that the old snapshot was neither replaced nor rebuilt.
    EXPECT_EQ(provider.InitData(), previous);
    EXPECT_EQ(received.size(), 1u) << "no event for the failed fetch";
    EXPECT_TRUE(log->Contains(LogLevel::Error, "An error occurred trying to parse InitData"));
    EXPECT_EQ(log->Count(LogLevel::Exception), 1u);
}

// Breaks the two requests in turn, first at transport level and then with a 500 status. Each
// surfaces as its own exception type, so a caller can tell them apart.
TEST_F(InitDataProviderTest, ExchangeFailuresPassOutOfInitializeUnchanged) {
    http.EnqueueFor(ConfigUrl, FakeHttpReply::TransportFailure("Could not resolve host"));
    Task<void> configFailure = Initialize();
    ASSERT_TRUE(configFailure.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(configFailure.Exception()), HttpTransportException);
    // The count stays at one because the failed configuration ends the fetch before the second
    // request.
    EXPECT_EQ(http.Requests().size(), 1u) << "no player data without the configuration";

    http.EnqueueFor(ConfigUrl, FakeHttpReply::Status(200, Config));
    http.EnqueueFor(DataUrl, FakeHttpReply::Status(500));
    Task<void> dataFailure = Initialize();
    ASSERT_TRUE(dataFailure.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(dataFailure.Exception()), game::EndpointRequestException);

    EXPECT_EQ(provider.InitData(), nullptr);
    EXPECT_TRUE(received.empty());
}

// The second fetch must use the new user's token and notify the same subscriber again, without a
// new subscription.
TEST_F(InitDataProviderTest, ASignInAsAnotherUserReplacesTheSnapshotAndCallsSubscribersAgain) {
    Fetch(R"({"UserName":"Ana"})");
    endpoints.Auth.SignOut().Forget();
    endpoints.Auth.SignIn("user-2", "token-2");
    Fetch(R"({"UserName":"Bo"})");

    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(provider.InitData()->UserName, "Bo");
    EXPECT_EQ(http.LastRequest().FindHeader("Authorization"), "Bearer token-2");
}

// Starts two fetches and answers the later one first. The older reply must not overwrite the newer
// data.
TEST_F(InitDataProviderTest, AFetchCompletingAfterALaterOneHasInstalledIsDropped) {
    http.EnqueueFor(ConfigUrl, FakeHttpReply::Status(200, Config));
    http.EnqueueFor(ConfigUrl, FakeHttpReply::Status(200, Config));
    // The holds are taken in the order of the requests, so the first one belongs to the first
    // fetch.
    FakeHttpHold first = http.HoldFor(DataUrl);
    FakeHttpHold second = http.HoldFor(DataUrl);
    Task<void> firstTask = provider.Initialize();
    Task<void> secondTask = provider.Initialize();
    // Both fetches have to be past their configuration and waiting for player data before either
    // is released; ten frames is the limit for that.
    ASSERT_TRUE(loop.StepUntil([&] { return first.IsWaiting() && second.IsWaiting(); }, 10));

    ScopedLogCapture log;
    second.Release(200, R"({"UserName":"newer"})");
    first.Release(200, R"({"UserName":"older"})");
    // A dropped fetch is not an error for its caller: the task succeeds, and only a warning is
    // logged.
    ASSERT_TRUE(firstTask.IsCompletedSuccessfully());
    ASSERT_TRUE(secondTask.IsCompletedSuccessfully());

    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(provider.InitData()->UserName, "newer");
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Dropped player data"));
}

// Being overlapped is no reason to drop a reply. The older one arrives while nothing newer is
// installed, so it is accepted and then replaced, giving two events.
TEST_F(InitDataProviderTest, OverlappingFetchesThatCompleteInOrderAreBothInstalled) {
    http.EnqueueFor(ConfigUrl, FakeHttpReply::Status(200, Config));
    http.EnqueueFor(ConfigUrl, FakeHttpReply::Status(200, Config));
    FakeHttpHold first = http.HoldFor(DataUrl);
    FakeHttpHold second = http.HoldFor(DataUrl);
    Task<void> firstTask = provider.Initialize();
    Task<void> secondTask = provider.Initialize();
    ASSERT_TRUE(loop.StepUntil([&] { return first.IsWaiting() && second.IsWaiting(); }, 10));

    first.Release(200, R"({"UserName":"older"})");
    second.Release(200, R"({"UserName":"newer"})");

    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(provider.InitData()->UserName, "newer");
}

// Covers two changes during an open fetch: a switch to another user, and a sign-out with nobody
// following. In both cases the reply belongs to a session that has ended.
TEST_F(InitDataProviderTest, AFetchThatBeganForAnotherUserIsDropped) {
    Fetch(R"({"UserName":"Ana"})");
    const auto previous = provider.InitData();

    http.EnqueueFor(ConfigUrl, FakeHttpReply::Status(200, Config));
    FakeHttpHold reply = http.HoldFor(DataUrl);
    Task<void> task = provider.Initialize();
    ASSERT_TRUE(loop.StepUntil([&] { return reply.IsWaiting(); }, 10));

    // The switch happens while the reply is held, so the fetch began for user-1 and completes
    // under user-2.
    endpoints.Auth.SignOut().Forget();
    endpoints.Auth.SignIn("user-2", "token-2");
    reply.Release(200, R"({"UserName":"Ana again"})");

    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(provider.InitData(), previous);
    EXPECT_EQ(received.size(), 1u);

    endpoints.Auth.SignOut().Forget();
    http.EnqueueFor(ConfigUrl, FakeHttpReply::Status(200, Config));
    FakeHttpHold signedOut = http.HoldFor(DataUrl);
    // Signs in before the fetch starts, so that the fetch really asks for player data and reaches
    // the hold.
    endpoints.Auth.SignIn("user-1", "token-1");
    Task<void> third = provider.Initialize();
    ASSERT_TRUE(loop.StepUntil([&] { return signedOut.IsWaiting(); }, 10));
    endpoints.Auth.SignOut().Forget();
    signedOut.Release(200, R"({"UserName":"Ana"})");
    EXPECT_EQ(received.size(), 1u) << "nobody is signed in any more";
}
