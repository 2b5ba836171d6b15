/*
 * Checks how fetched JSON becomes the configuration that the provider's getters read, with a
 * scripted HTTP client in place of the backend. Each fetch queues one reply, starts the provider's
 * task and steps the frame loop until the task ends, so the checks after it see a settled state. A
 * completed fetch replaces the configuration, even with zeros, while a faulted one leaves the
 * earlier values.
 */
#include "game/RemoteConfigs/RemoteConfigsProvider.h"

#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/HttpTransportException.h"
#include "tests/game/support/BackendEndpoints.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using namespace engine::net;

namespace {

class RemoteConfigsProviderTest : public ::testing::Test {
protected:
    RemoteConfigsProviderTest() { endpoints.Auth.SignIn("user-1", "token-1"); }

    // Hands the finished task back instead of checking it, so that a test can look at the fault.
    Task<void> Fetch(FakeHttpReply reply) {
        http.Enqueue(std::move(reply));
        Task<void> task = provider.Initialize();
        testsupport::StepUntilDone(loop, task);
        return task;
    }

    // Members are built from top to bottom: the endpoints take the client and the provider takes
    // an endpoint, so this order matters.
    FrameLoop loop;
    FakeHttpClient http;
    testsupport::BackendEndpoints endpoints{http, "https://backend.test"};
    game::RemoteConfigsProvider provider{endpoints.GetRemoteConfigs};
};

} // namespace

TEST_F(RemoteConfigsProviderTest, BeforeAnyFetchEveryValueIsZero) {
    EXPECT_EQ(provider.ConfigData(), game::Config());
    EXPECT_EQ(provider.GetMaxHunger() + provider.GetMaxClean() + provider.GetMaxExercise() +
                  provider.GetMaxPet(),
              0);
}

TEST_F(RemoteConfigsProviderTest, TheGettersReadTheFetchedCaringConfig) {
    Fetch(FakeHttpReply::Status(200,
                                R"({"CaringConfig":{"MaxHunger":3,"MaxPet":4,"MaxClean":2,"MaxExcercise":5,)"
                                R"("SicknessTriggerPeriod":2},"Extra":true})"));
    EXPECT_EQ(provider.GetMaxHunger(), 3);
    EXPECT_EQ(provider.GetMaxPet(), 4);
    EXPECT_EQ(provider.GetMaxClean(), 2);
    EXPECT_EQ(provider.GetMaxExercise(), 5);
    EXPECT_EQ(provider.ConfigData().CaringConfig.SicknessTriggerPeriod, 2);

    // Names only MaxHunger, so the 4 fetched before for MaxPet would show if old values were
    // merged in.
    Fetch(FakeHttpReply::Status(200, R"({"CaringConfig":{"MaxHunger":3}})"));
    EXPECT_EQ(provider.GetMaxHunger(), 3);
    EXPECT_EQ(provider.GetMaxPet(), 0) << "every fetch replaces the whole configuration";
}

TEST_F(RemoteConfigsProviderTest, AnEmptyObjectOrAnUnusableReplyInstallsZeros) {
    for (const std::string reply : {"{}", "", "null", "{\"CaringConfig\":3}"}) {
        SCOPED_TRACE("`" + reply + "`");
        // Puts a 3 in place first; zeros afterwards can then only come from the second reply.
        Fetch(FakeHttpReply::Status(200, R"({"CaringConfig":{"MaxHunger":3}})"));
        ASSERT_TRUE(Fetch(FakeHttpReply::Status(200, reply)).IsCompletedSuccessfully());
        EXPECT_EQ(provider.ConfigData(), game::Config());
    }
}

TEST_F(RemoteConfigsProviderTest, AFailedFetchKeepsTheCurrentConfiguration) {
    Fetch(FakeHttpReply::Status(200, R"({"CaringConfig":{"MaxHunger":3}})"));
    Task<void> failed = Fetch(FakeHttpReply::TransportFailure("Connection refused"));
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(failed.Exception()), HttpTransportException);
    EXPECT_EQ(provider.GetMaxHunger(), 3);
}
