/*
 * Checks the rewarded ad flow from start-up to cooldown, with a scripted ad service and a scripted
 * backend in place of the real ones. A completed show passes from the service through the show
 * listener to the reward provider, which asks the backend for the reward; the reply changes the
 * currency and gives the availability its next time. The fixture counts the events along this
 * path, so that a test can tell at which point it stopped. Time moves just when the loop is
 * stepped, and replies have to be queued before the report that triggers the request.
 */
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/Ads/AdUnitIdProvider.h"
#include "game/Ads/AdsAvailabilityProvider.h"
#include "game/Ads/AdsInitializer.h"
#include "game/Ads/AdsRewardProvider.h"
#include "game/Ads/AdsServices.h"
#include "game/Ads/AdsSettings.h"
#include "sdk/ads/FakeRewardedAdService.h"
#include "tests/game/support/PlayerDataFetch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::net::FakeHttpReply;
using sdk::AdErrorKind;
using sdk::AdShowCompletionState;

constexpr const char* Rewarded = "Rewarded_Android";

// The ad classes over the scripted ad service and a scripted backend, the availability ticked every frame.
class AdsTest : public testsupport::PlayerDataFetchTest {
protected:
    // Members are already built when this body runs. OnInjected is called by hand, and the fixture
    // subscribes afterwards.
    AdsTest() {
        settings.SetAndroidGameId("game-42");
        currency.OnInjected();
        rewards.OnInjected();
        availability.OnInjected();
        // Without this hook the end of a cooldown would go unnoticed, because the event for a new
        // ad comes from the tick.
        Loop.AddHook(engine::FramePhase::ServiceTick, [this] { availability.Tick(); });
        loadListener.RewardedAdLoaded().Subscribe([this](auto*, const engine::EmptyArgs&) { ++loaded; });
        showListener.RewardedAdShowCompletedEvent().Subscribe(
            [this](auto*, const engine::EmptyArgs&) { ++completed; });
        availability.NewAdAvailableEvent().Subscribe([this](auto*, const engine::EmptyArgs&) { ++newAds; });
        availability.AdShownEvent().Subscribe([this](auto*, const engine::EmptyArgs&) { ++shown; });
        rewards.OnAdResponseDataFetched().Subscribe(
            [this](auto*, const game::AdResponseData& reply) { replies.push_back(reply); });
    }

    engine::DateTime Now() { return Loop.Time().UtcNow(); }

    // A watched ad whose reward call is answered so.
    void WatchAd(FakeHttpReply reply) {
        // Queued first, since the completion report below sends the request at once.
        Http.EnqueueFor(Endpoints.AdReward.EndpointLink(), std::move(reply));
        ads.ShowRewardedAd();
        service.ReportShowComplete(Rewarded, AdShowCompletionState::Completed);
        // Gives the reply time to arrive and be handled before the test looks at the results.
        Loop.StepFrames(2);
    }
    // Builds the backend's reply body. The type is free text, so a test can also send one that the
    // game does not know.
    static std::string Reward(const std::string& type, int amount, engine::DateTime next) {
        return R"({"RewardType":")" + type + R"(","Amount":)" + std::to_string(amount) +
               R"(,"NextClaimDateTimeUtc":")" + next.ToIso8601() + R"("})";
    }

    // The members below hold references to those above, so their order matters: settings need the
    // scene, the initializer needs service and settings, the rewards need currency and show
    // listener, and the availability needs the rewards.
    engine::scene::Scene scene{Loop};
    game::AdsSettings& settings = scene.CreateObject("Ads").AddComponent<game::AdsSettings>();
    sdk::FakeRewardedAdService service;
    game::AdsInitializer initializer{service, settings};
    game::AdsLoadListener loadListener;
    game::AdsShowListener showListener;
    game::AdsServices ads{service, loadListener, showListener};
    game::CurrencyDataProvider currency{Provider};
    game::AdsRewardProvider rewards{Endpoints.AdReward, currency, showListener};
    game::AdsAvailabilityProvider availability{rewards, Provider, Loop};
    int loaded = 0;
    int completed = 0;
    int newAds = 0;
    int shown = 0;
    std::vector<game::AdResponseData> replies;
};

TEST_F(AdsTest, TheLaunchTaskStartsASupportedServiceOnceAndDoesNotWait) {
    auto launch = initializer.Initialize();
    // The task is complete although the service has not answered yet, so the launch never waits
    // for the ad network.
    EXPECT_TRUE(launch.IsCompletedSuccessfully());
    ASSERT_EQ(service.Initializations().size(), 1u);
    EXPECT_EQ(service.Initializations()[0].GameId, "game-42");

    engine::ScopedLogCapture capture;
    service.CompleteInitialization();
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Information, "Rewarded ads initialization complete."));
    // A second call also completes but must not start the service again, hence the unchanged
    // count.
    EXPECT_TRUE(initializer.Initialize().IsCompletedSuccessfully());
    EXPECT_EQ(service.Initializations().size(), 1u) << "already started";

    // An unsupported service is left alone, and the launch task still succeeds.
    sdk::FakeRewardedAdService unsupported;
    unsupported.Supported = false;
    game::AdsInitializer elsewhere{unsupported, settings};
    EXPECT_TRUE(elsewhere.Initialize().IsCompletedSuccessfully());
    EXPECT_TRUE(unsupported.Initializations().empty());
}

// The failure arrives after the launch task has been let go, and it shows up as an information
// entry, not as an error.
TEST_F(AdsTest, AFailedInitialisationIsOnlyLogged) {
    initializer.Initialize().Forget();
    engine::ScopedLogCapture capture;
    service.FailInitialization(AdErrorKind::NoConnection, "offline");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Information,
                                  "Rewarded ads Initialization Failed: NoConnection - offline"));
}

// When the second build flag is set, test mode is on whatever the setting says; otherwise the
// setting decides. The third row is the one case that ends with test mode off.
TEST_F(AdsTest, DebugBuildsAlwaysRunInTestMode) {
    struct Case {
        bool TestMode;
        game::BuildFlags Flags;
        bool Expected;
    };
    const Case cases[] = {
        {false, {false, true}, true},
        {true, {false, true}, true},
        {false, {true, false}, false},
        {true, {true, false}, true},
    };
    for (const Case& mode : cases) {
        settings.SetTestMode(mode.TestMode);
        settings.SetBuildFlags(mode.Flags);
        // A new service and initializer for each row, because an initializer starts its service
        // just once.
        sdk::FakeRewardedAdService fresh;
        game::AdsInitializer launch{fresh, settings};
        launch.Initialize().Forget();
        ASSERT_EQ(fresh.Initializations().size(), 1u);
        EXPECT_EQ(fresh.Initializations()[0].TestMode, mode.Expected)
            << "test mode " << mode.TestMode << ", debug " << mode.Flags.IsDebugVersion;
    }
    // Compared with the build constant instead of a fixed value, so that the test holds in both
    // kinds of build.
    EXPECT_EQ(game::AdsSettings().TestMode(), game::CodeStatics::IsDebugVersion);
}

TEST_F(AdsTest, OnlyTheRewardedUnitIsReportedLoadedOrWatched) {
    ads.LoadRewardedAd();
    EXPECT_EQ(service.Loads(), std::vector<std::string>{Rewarded});
    engine::ScopedLogCapture capture;
    // Another unit's load is logged but does not raise the event, so the counter stays at 0.
    service.ReportLoaded("Interstitial_Android");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Information, "Ad `Interstitial_Android` loaded"));
    EXPECT_EQ(loaded, 0);
    service.ReportLoaded(Rewarded);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Information, "Ad `Rewarded_Android` loaded"));
    EXPECT_EQ(loaded, 1);
    service.ReportLoadFailed(Rewarded, AdErrorKind::NoFill, "no ad");
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Error, "Error showing Ad Rewarded_Android: NoFill - no ad"));
    EXPECT_EQ(loaded, 1);

    ads.ShowRewardedAd();
    EXPECT_EQ(service.Shows(), std::vector<std::string>{Rewarded});
    service.ReportShowStart(Rewarded);
    service.ReportShowClick(Rewarded);
    // None of these four reports may count as watched: the first is for another unit, the next two
    // did not end as completed, and the last is a failure.
    service.ReportShowComplete("Interstitial_Android", AdShowCompletionState::Completed);
    service.ReportShowComplete(Rewarded, AdShowCompletionState::Skipped);
    service.ReportShowComplete(Rewarded, AdShowCompletionState::Unknown);
    service.ReportShowFailure(Rewarded, AdErrorKind::NotReady, "broken");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Information,
                                  "Error showing Ad Unit Rewarded_Android: NotReady - broken"));
    EXPECT_EQ(completed, 0) << "nothing was watched to the end";
    EXPECT_TRUE(Http.Requests().empty()) << "no reward was asked for";
    // The body "null" is enough here, since just the request itself is counted.
    Http.EnqueueFor(Endpoints.AdReward.EndpointLink(), FakeHttpReply::Status(200, "null"));
    service.ReportShowComplete(Rewarded, AdShowCompletionState::Completed);
    EXPECT_EQ(completed, 1);
    // The request is already recorded before the loop steps; the step below lets its reply be
    // handled.
    EXPECT_EQ(Http.Requests().size(), 1u);
    Loop.Step();
}

TEST_F(AdsTest, AWatchedAdAddsTheRewardAndStartsTheCooldown) {
    // The player's data carries no ad section, which means that no cooldown is running.
    Fetch(R"({"CurrencyData":{"Coins":10,"Diamonds":0}})");
    EXPECT_TRUE(availability.IsAdAvailable()) << "no ad data: available at once";
    WatchAd(FakeHttpReply::Status(200, Reward("Diamonds", 1, Now().AddSeconds(30))));
    EXPECT_EQ(currency.DiamondsCount(), 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(availability.IsAdAvailable());
    EXPECT_EQ(availability.NextAvailableTime(), replies[0].NextClaimDateTimeUtc);
    EXPECT_EQ(shown, 1);

    // Stops short of the 30 seconds, and the next second passes them. Together the two steps pin
    // the event to the end of the cooldown.
    Loop.StepSeconds(29.5);
    EXPECT_EQ(newAds, 0);
    Loop.StepSeconds(1.0);
    EXPECT_EQ(newAds, 1);
    EXPECT_TRUE(availability.IsAdAvailable());
    Loop.StepSeconds(60);
    EXPECT_EQ(newAds, 1) << "one event per cooldown";

    // 10 coins from the player's data plus 30 make 40. The unknown type after it leaves both
    // balances unchanged.
    WatchAd(FakeHttpReply::Status(200, Reward("Coins", 30, Now().AddSeconds(5))));
    EXPECT_EQ(currency.CoinsCount(), 40);
    WatchAd(FakeHttpReply::Status(200, Reward("Gems", 99, Now().AddSeconds(5))));
    EXPECT_EQ(currency.CoinsCount(), 40);
    EXPECT_EQ(currency.DiamondsCount(), 1);
    EXPECT_EQ(replies.size(), 3u) << "another reward type grants nothing but still starts the cooldown";
    EXPECT_EQ(shown, 3);
}

// The request succeeds with status 200 but carries no reward object. No reply event follows and no
// cooldown starts, so the player may watch another ad at once.
TEST_F(AdsTest, AnUnsuccessfulRewardGrantsNothingAndKeepsTheCooldown) {
    Fetch(R"({"CurrencyData":{"Coins":10,"Diamonds":0}})");
    WatchAd(FakeHttpReply::Status(200, "null"));
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(currency.DiamondsCount(), 0);
    EXPECT_TRUE(availability.IsAdAvailable());
    EXPECT_EQ(shown, 0);
}

TEST_F(AdsTest, TheCooldownOfThePlayersDataRunsOnTheGameClock) {
    Fetch(R"({"AdsData":{"NextClaimDateTimeUtc":")" + Now().AddSeconds(10).ToIso8601() + R"("}})");
    EXPECT_FALSE(availability.IsAdAvailable());
    // 30 paused seconds would outlast the 10-second cooldown if they counted. The full 10 seconds
    // still have to pass after resuming.
    Loop.SetApplicationPaused(true);
    Loop.StepSeconds(30);
    Loop.SetApplicationPaused(false);
    EXPECT_EQ(newAds, 0) << "the game clock stood still while paused";
    Loop.StepSeconds(10.2);
    EXPECT_EQ(newAds, 1);
    EXPECT_TRUE(availability.IsAdAvailable());

    Fetch(R"({"AdsData":{"NextClaimDateTimeUtc":")" + Now().AddHours(-2).ToIso8601() + R"("}})");
    Loop.Step();
    EXPECT_EQ(newAds, 2) << "a time in the past ends the cooldown at the next tick";
}

// Missing player data differs from data without an ad section: before the first fetch no ad is
// offered, however long the wait.
TEST_F(AdsTest, NoAdIsAvailableBeforeThePlayersData) {
    Loop.StepSeconds(5);
    EXPECT_FALSE(availability.IsAdAvailable());
    EXPECT_EQ(newAds, 0);
}

} // namespace
