#pragma once

#include "engine/loop/FrameLoop.h"
#include "engine/net/FakeHttpClient.h"
#include "game/RemoteConfigs/RemoteConfigsProvider.h"
#include "game/UserData/InitDataProvider.h"
#include "tests/game/support/BackendEndpoints.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// A signed-in player-data provider over a scripted HTTP client, for the tests of its subscribers.
class PlayerDataFetchTest : public ::testing::Test {
protected:
    PlayerDataFetchTest() { Endpoints.Auth.SignIn("user-1", "token-1"); }

    // One post-authentication step whose player-data reply is this text.
    void Fetch(const std::string& initData) {
        Http.EnqueueFor(Endpoints.GetRemoteConfigs.EndpointLink(),
                        engine::net::FakeHttpReply::Status(200, "{}"));
        Http.EnqueueFor(Endpoints.GetUserInitData.EndpointLink(),
                        engine::net::FakeHttpReply::Status(200, initData));
        engine::Task<void> task = Provider.Initialize();
        StepUntilDone(Loop, task);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }

    engine::FrameLoop Loop;
    engine::net::FakeHttpClient Http;
    BackendEndpoints Endpoints{Http, "https://backend.test"};
    game::RemoteConfigsProvider RemoteConfigs{Endpoints.GetRemoteConfigs};
    game::InitDataProvider Provider{Endpoints.Auth, Endpoints.GetUserInitData, RemoteConfigs};
};

} // namespace testsupport
