/*
 * Resolves endpoints and player-data services from the container of the shared bindings fixture,
 * and checks both the addresses they use and how they are wired together. The constructor signs a
 * user in, adds one setting and runs the container before a test body starts. The address tests
 * only resolve and compare, while the last one scripts two replies, drives the provider's fetch
 * through the frame loop and reads the results back from other services.
 */
#include "game/Endpoints/DeveloperEndpoints/DebugAuthCheckEndpoint.h"
#include "game/Endpoints/DeveloperEndpoints/DevSetCurrencyEndpoint.h"
#include "game/Endpoints/DeveloperEndpoints/DevSetInventoryDataEndpoint.h"
#include "game/Endpoints/GetUserInitDataEndpoint.h"
#include "game/Endpoints/SetTutorialDataStatusEndpoint.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/UserData/InitDataProvider.h"
#include "game/UserData/UserNameServices.h"
#include "game/UserData/UserOnboardingChoiceProvider.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/GameBindingsTest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::net;

namespace {

class BackendBindingsTest : public testsupport::GameBindingsTest {
protected:
    // The sign-in and the setting come before Run, so both are in place for whatever Run builds or
    // starts.
    BackendBindingsTest() {
        auth.SignIn("user-1", "token-1");
        settings.Set("DevServerSecondaryUrl", "https://backend.test/dev");
        Run();
    }
};

} // namespace

TEST_F(BackendBindingsTest, EndpointsTakeTheBackendAddressFromTheSettings) {
    EXPECT_EQ(container.Resolve<game::GetUserInitDataEndpoint>()->EndpointLink(),
              "https://backend.test/get-user-init-data-v10");
    EXPECT_EQ(container.Resolve<game::SetTutorialDataStatusEndpoint>()->EndpointLink(),
              "https://backend.test/set-tutorial-status");
}

TEST_F(BackendBindingsTest, TheDeveloperEndpointsAreBoundAsTheirRowsSayAndTheInventoryFillerIsNot) {
    EXPECT_EQ(container.Resolve<game::DevSetCurrencyEndpoint>()->EndpointLink(),
              "https://backend.test/dev-set-currency");
    EXPECT_EQ(container.Resolve<game::DebugAuthCheckEndpoint>()->GetEndpointLink(),
              "https://backend.test/dev/clientAuth/isAuthorized");
    EXPECT_FALSE(container.HasBinding<game::DevSetInventoryDataEndpoint>());
    // The search covers the whole URL, so "dev" in a host name would fail here as well as in a
    // path.
    for (const auto& request : http.Requests()) {
        EXPECT_EQ(request.Url.find("dev"), std::string::npos) << "nothing calls them: " << request.Url;
    }
}

TEST_F(BackendBindingsTest, ThePlayerDataProviderIsThePostAuthenticationStepAndFeedsTheEagerServices) {
    auto* provider = container.Resolve<game::InitDataProvider>();
    EXPECT_EQ(container.ResolveAll<game::IInitializePostAuthentication>().back(), provider);

    // These replies are not tied to an address, so their order has to match the order of the
    // requests: the configs with MaxHunger 3 first, then the player data.
    http.Enqueue(FakeHttpReply::Status(200, R"({"CaringConfig":{"MaxHunger":3}})"));
    http.Enqueue(FakeHttpReply::Status(200, R"({"UserName":"Ana","IsOnboardingComplete":true})"));
    Task<void> task = provider->Initialize();
    // The fetch needs frames to finish. The assertion after it stops the test before any value is
    // read from a fetch that failed.
    testsupport::StepUntilDone(loop, task);
    ASSERT_TRUE(task.IsCompletedSuccessfully());

    EXPECT_EQ(container.Resolve<game::RemoteConfigsProvider>()->GetMaxHunger(), 3);
    EXPECT_EQ(container.Resolve<game::UserNameServices>()->GetUserName(), "Ana");
    EXPECT_TRUE(container.Resolve<game::UserOnboardingChoiceProvider>()->IsOnboardingComplete());
}
