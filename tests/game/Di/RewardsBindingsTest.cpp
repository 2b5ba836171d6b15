/*
 * Signs a player in, runs the game's bindings and feeds a scripted reply with the player's data
 * through the post-authentication task. The daily rewards provider is resolved only after that
 * fetch, so the claimed count it holds shows that it already existed and was listening. The level
 * rewards provider and the claim service are checked for being shared.
 */
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/Rewards/ClaimRewardService.h"
#include "game/Rewards/DailyRewards/DailyRewardsProvider.h"
#include "game/Rewards/LevelRewards/LevelRewardsProvider.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/GameBindingsTest.h"

#include <gtest/gtest.h>

using engine::net::FakeHttpReply;

namespace {

using RewardsBindingsTest = testsupport::GameBindingsTest;

TEST_F(RewardsBindingsTest, TheRewardProvidersAreMadeWithTheContainerAndTheClaimServiceIsShared) {
    auth.SignIn("user-1", "token-1");
    // Queued before Run, so the reply is ready for a catalogue request made while the container
    // starts.
    http.EnqueueFor("https://backend.test/get-shop-catalogue", FakeHttpReply::Status(200, R"({"Items":[]})"));
    Run();
    http.EnqueueFor("https://backend.test/get-remote-configs-v3", FakeHttpReply::Status(200, "{}"));
    // The reply carries a claimed count of 3, which is looked for below. Its shop refresh times
    // lie far ahead, so neither category is due for a refresh during the test.
    http.EnqueueFor(
        "https://backend.test/get-user-init-data-v10",
        FakeHttpReply::Status(
            200, R"({"DailyRewards":{"StartDateTimeUtc":"2026-01-01T00:00:00Z","RewardsClaimed":3},
            "ShopRefreshData":{"ShopRefreshTime":{
              "Cosmetics":{"NextRefreshDateTimeUtc":"2099-01-01T00:00:00Z","CurrentCatalogue":[]},
              "Decorations":{"NextRefreshDateTimeUtc":"2099-01-01T00:00:00Z","CurrentCatalogue":[]}}}})"));
    // The last post-authentication task is the one that brings the player's data, so this line
    // depends on the order in which those tasks are bound.
    engine::Task<void> fetch =
        container.ResolveAll<game::IInitializePostAuthentication>().back()->Initialize();
    testsupport::StepUntilDone(loop, fetch);
    ASSERT_TRUE(fetch.IsCompletedSuccessfully());

    auto* daily = container.Resolve<game::DailyRewardsProvider>();
    EXPECT_EQ(daily->CurrentDailyRewardsData().RewardsClaimed, 3) << "it listened before the fetch";
    EXPECT_EQ(container.Resolve<game::DailyRewardsProvider>(), daily);
    auto* levels = container.Resolve<game::LevelRewardsProvider>();
    EXPECT_EQ(container.Resolve<game::LevelRewardsProvider>(), levels);
    auto* claims = container.Resolve<game::ClaimRewardService>();
    ASSERT_NE(claims, nullptr);
    EXPECT_EQ(container.Resolve<game::ClaimRewardService>(), claims);
}

} // namespace
