/*
 * Runs the shop, currency and ad services against a backend server in the same process and follows
 * one player's balances through a whole session. The fixture seeds the player, signs in, runs the
 * launch tasks and then the player-data fetch, so the order in its constructor matters. Replies
 * arrive between frames, so the tests step the loop until a condition holds. The single test is
 * one long story: each part starts from the coins, diamonds and clock that the part before it
 * left.
 */
#include "engine/net/CurlHttpClient.h"
#include "game/Ads/AdsAvailabilityProvider.h"
#include "game/Ads/AdsLoadListener.h"
#include "game/Ads/AdsServices.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/Currency/CurrencyTextDisplay.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/NpcSelection/NpcAttributesProvider.h"
#include "game/Shop/ShopCatalogueProvider.h"
#include "game/Shop/ShopCatalogueServices.h"
#include "game/Shop/ShopPurchasingServices.h"
#include "game/UnlockableSystem/UnlockedIdsProvider.h"
#include "scene/Inventory/ItemTemplateContent.h"
#include "tests/fixtures/backend/FakeBackendServer.h"
#include "tests/game/support/BackendTokens.h"
#include "tests/game/support/GameBindingsTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using game::ShopResult;
using namespace std::chrono_literals;

const std::filesystem::path ContentRoot = std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content";
constexpr const char* Player = "player-1";

// The time steps in the test are chosen around these values: 55 s stays short of the 60 s refresh,
// and 110 s stays short of the 120 s cooldown.
fixtures::FakeBackendOptions QuickEconomy() {
    fixtures::FakeBackendOptions options;
    options.ShopRefreshInterval = 60s;
    options.AdCooldown = 120s;
    return options;
}

// The game's services, bound by its installers, against the loopback backend over real HTTP. The backend's
// clock follows the game's wall clock, a moment behind it as a request reaches it a moment after it was
// sent; the player is signed in and has had the launch tasks and the player-data fetch run.
class EconomyRoadTest : public testsupport::GameBindingsTestOver<engine::net::CurlHttpClient> {
protected:
    EconomyRoadTest() {
        // Started before its base URL is read for the settings.
        backend.Start();
        backend.SeedInitData(Player,
                             nlohmann::ordered_json::parse(R"({"UserName":"Ana","IsOnboardingComplete":true,
            "CurrencyData":{"Coins":300,"Diamonds":2}})"));
        settings.Set("BackendBaseUrl", backend.BaseUrl());
        settings.Set("AiServiceHost", "http://127.0.0.1:1");
        auth.SignIn(Player, testsupport::UnsignedIdTokenFor(Player));
        // Repeated in each frame, because the game's time moves with the loop. The direct call
        // below covers the time before the first frame.
        loop.AddHook(engine::FramePhase::Input, [this] { SyncBackendClock(); });
        SyncBackendClock();
        sceneReferences.itemTemplateProvider->SetItemTemplates(scene::LoadItemTemplates(ContentRoot));
        Run();

        for (auto* launch : container.ResolveAll<game::IInitializeOnLaunch>()) {
            if (!dynamic_cast<game::NpcAttributesProvider*>(launch)) { // it asks the AI service
                Await(launch->Initialize());
            }
        }
        // Takes the last of the bound post-sign-in tasks and runs it after the launch tasks have
        // ended.
        Await(container.ResolveAll<game::IInitializePostAuthentication>().back()->Initialize());

        engine::scene::GameObject& display = sceneReferences.scene.CreateObject("Currency");
        coinsText = &sceneReferences.scene.CreateObject("Coins", &display).AddComponent<engine::ui::Label>();
        diamondsText =
            &sceneReferences.scene.CreateObject("Diamonds", &display).AddComponent<engine::ui::Label>();
        display.AddComponent<game::CurrencyTextDisplay>().SetLabels(coinsText, diamondsText);
        container.InjectGameObject(display);
    }

    engine::DateTime UtcNow() { return loop.Time().UtcNow(); }
    void SyncBackendClock() {
        // The backend is set 50 ms later than the time read from the loop.
        const engine::DateTime now = UtcNow().AddMilliseconds(50);
        // A tick is 100 ns and counts from an earlier start than the Unix epoch, so the epoch's
        // ticks are subtracted before multiplying. The 50 ms added above are 500,000 ticks, or
        // 50,000,000 ns.
        backend.SetNow(fixtures::FakeBackendServer::Clock::time_point(
            std::chrono::nanoseconds((now.Ticks() - engine::DateTime::UnixEpochTicks) * 100)));
    }

    // Uses EXPECT because an ASSERT cannot be used in a function that returns a value.
    template <class T> T Await(engine::Task<T> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); })) << "the task did not end";
        return task.Result();
    }
    // Steps frames, waiting for replies from the network between them, until the condition holds.
    bool StepUntil(const std::function<bool()>& done) {
        // The condition is tested before each round, so one that already holds steps no frame.
        // After 2000 rounds it gives up, so a reply that never comes fails the test and does not
        // hang it.
        for (int i = 0; i < 2000 && !done(); ++i) {
            loop.WaitForPostedWork(0.01);
            loop.Step();
        }
        return done();
    }

    // Takes the product from the catalogue as the shop would, so the price and currency come from
    // there and not from the test.
    ShopResult Buy(const std::string& productId) {
        auto catalogue = Await(Resolve<game::ShopCatalogueProvider>()->GetCatalogue(false));
        game::ShopItem product;
        EXPECT_TRUE(catalogue && catalogue->TryGetItem(productId, product)) << productId;
        return Await(Resolve<game::ShopPurchasingServices>()->TryPurchaseItem(product));
    }
    // Counts the requests that reached the backend, which tells a purchase refused by the game
    // from one refused by the server.
    std::size_t PurchaseCalls() { return backend.Requests("shop-purchasing-v1").size(); }
    // Reads the server's own record, independent of what the game believes it holds.
    int BackendBalance(const char* member) { return backend.InitData(Player)["CurrencyData"][member]; }

    template <class T> T* Resolve() { return container.Resolve<T>(); }
    game::CurrencyDataProvider& Currency() { return *Resolve<game::CurrencyDataProvider>(); }

    fixtures::FakeBackendServer backend{QuickEconomy()};
    engine::ui::Label* coinsText = nullptr;
    engine::ui::Label* diamondsText = nullptr;
};

TEST_F(EconomyRoadTest, BuyRotateAndWatchAnAdAgainstTheBackend) {
    auto* shop = Resolve<game::ShopCatalogueProvider>();
    ASSERT_TRUE(StepUntil([&] { return !shop->GetCurrentCatalogue("Decorations").empty(); }))
        << "a player without rotations starts one, and the first starts both categories";
    EXPECT_EQ(shop->GetCurrentCatalogue("Cosmetics").size(), 3u);
    EXPECT_EQ(coinsText->GetText(), "300");
    EXPECT_EQ(diamondsText->GetText(), "2");

    // Purchases: affordable, refused by the backend, unaffordable, failed.
    EXPECT_EQ(Buy("shop_food_cake"), ShopResult::Success);
    // One purchase gives three cakes.
    EXPECT_EQ(Resolve<game::InventoryProvider>()->GetItemCountById("food_cake"), 3);
    EXPECT_EQ(Buy("shop_hat_beanie"), ShopResult::Success);
    EXPECT_TRUE(Resolve<game::UnlockedIdsProvider>()->IsUnlocked(game::UnlockableId("hat_beanie")));
    // Started with 300, so the cake and the beanie together cost 145.
    EXPECT_EQ(Currency().CoinsCount(), 155);
    EXPECT_EQ(Buy("shop_hat_beanie"), ShopResult::EndpointFailed) << "already owned";
    EXPECT_EQ(Currency().CoinsCount(), 155);
    const std::size_t calls = PurchaseCalls();
    EXPECT_EQ(Buy("shop_hat_crown"), ShopResult::CannotAfford) << "5 diamonds with 2 held";
    // No new request: the game turned the purchase down itself, before asking the backend.
    EXPECT_EQ(PurchaseCalls(), calls);
    // Makes the next purchase call fail with status 503, and only that one.
    backend.FailFunction("shop-purchasing-v1", 503, 1);
    EXPECT_EQ(Buy("shop_top_hoodie"), ShopResult::EndpointFailed);
    EXPECT_EQ(Currency().CoinsCount(), 155) << "the price came back";
    EXPECT_EQ(BackendBalance("Coins"), 155);

    // A natural rotation of both categories when their time comes, free; then a paid one.
    const auto cosmetics = shop->GetCurrentCatalogue("Cosmetics");
    int refreshes = 0;
    Resolve<game::ShopCatalogueServices>()->RefreshShopView().Subscribe(
        [&](auto*, const game::ShopRefreshArgs&) { ++refreshes; });
    // The 60 s interval is not over after these 55 s. The wait below covers the rest and expects
    // two refreshes, one for each category.
    loop.StepSeconds(55, 0.5f);
    EXPECT_EQ(refreshes, 0);
    ASSERT_TRUE(StepUntil([&] { return refreshes == 2; }));
    EXPECT_NE(shop->GetCurrentCatalogue("Cosmetics"), cosmetics);
    EXPECT_EQ(BackendBalance("Diamonds"), 2);
    Await(Resolve<game::ShopCatalogueServices>()->RefreshAsync("Decorations", true));
    EXPECT_EQ(refreshes, 3);
    // The paid refresh takes one diamond, 2 to 1, on both sides.
    EXPECT_EQ(Currency().DiamondsCount(), 1);
    EXPECT_EQ(BackendBalance("Diamonds"), 1);

    // A watched ad: one diamond and a cooldown that ends with one event.
    auto* availability = Resolve<game::AdsAvailabilityProvider>();
    EXPECT_TRUE(availability->IsAdAvailable());
    int loaded = 0;
    int newAds = 0;
    Resolve<game::AdsLoadListener>()->RewardedAdLoaded().Subscribe(
        [&](auto*, const engine::EmptyArgs&) { ++loaded; });
    availability->NewAdAvailableEvent().Subscribe([&](auto*, const engine::EmptyArgs&) { ++newAds; });
    // Loading and showing are separate steps, and the test waits for the loaded event between
    // them.
    Resolve<game::AdsServices>()->LoadRewardedAd();
    ASSERT_TRUE(StepUntil([&] { return loaded == 1; }));
    Resolve<game::AdsServices>()->ShowRewardedAd();
    ASSERT_TRUE(StepUntil([&] { return !availability->IsAdAvailable(); }));
    // The reward brings the diamonds from 1 back to 2.
    EXPECT_EQ(Currency().DiamondsCount(), 2);
    EXPECT_GT(availability->NextAvailableTime(), UtcNow().AddSeconds(110));
    // After 110 s the cooldown of 120 s is still running, so there is no event. The next 20 s pass
    // its end, and exactly one must have come.
    loop.StepSeconds(110, 0.5f);
    EXPECT_EQ(newAds, 0);
    loop.StepSeconds(20, 0.5f);
    EXPECT_EQ(newAds, 1);
    EXPECT_TRUE(availability->IsAdAvailable());

    // What the game shows is what the backend holds.
    EXPECT_EQ(coinsText->GetText(), std::to_string(BackendBalance("Coins")));
    EXPECT_EQ(diamondsText->GetText(), std::to_string(BackendBalance("Diamonds")));
    EXPECT_EQ(diamondsText->GetText(), "2");
}

} // namespace
