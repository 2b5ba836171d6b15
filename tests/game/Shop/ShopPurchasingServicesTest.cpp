/*
 * Runs purchases through the purchase service and checks what they leave in the local balances,
 * unlocked ids and item counts. A purchase first compares the price with the balance, then takes
 * the price, posts the product id and waits for the reply. Success grants the product by its type
 * and raises the purchased event; any failure returns the price. The fixture loads a known player
 * before each test and records each balance change and each announced sale, so tests can check the
 * order of steps as well as the end state.
 */
#include "game/Shop/ShopPurchasingServices.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "tests/game/support/FakeUnlockableLoader.h"
#include "tests/game/support/PlayerDataFetch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::net::FakeHttpReply;
using game::CurrencyType;
using game::ShopProductType;
using game::ShopResult;

// Builds a product with the fields most cases share left to defaults: paid in coins, amount one.
game::ShopItem Product(std::string productId, ShopProductType type, std::string itemId, int price,
                       CurrencyType currency = CurrencyType::Coins, int amount = 1) {
    return game::ShopItem{std::move(productId), type, std::move(itemId), amount, price, currency};
}

// The purchase service over a scripted backend, with the local balances, ownership and item counts it
// changes. The player holds 120 coins and 5 diamonds.
class ShopPurchasingServicesTest : public testsupport::PlayerDataFetchTest {
protected:
    ShopPurchasingServicesTest() {
        // food_cake is the one product here that is granted as a counted item, so it is the one
        // given a template.
        auto cake = std::make_shared<game::ItemTemplate>();
        cake->ItemId = "food_cake";
        cake->ItemType = game::ItemType::Food;
        templates.SetItemTemplates({cake});
        // The three providers are injected before the fetch below, so that they are listening when
        // the player's data arrives.
        currency.OnInjected();
        unlockedIds.OnInjected();
        inventory.OnInjected();
        EXPECT_TRUE(inventory.Initialize().IsCompletedSuccessfully());
        loader.FinishLoading();
        Fetch(
            R"({"CurrencyData":{"Coins":120,"Diamonds":5},"InventoryData":{"ItemCounts":{"food_cake":1}}})");
        // Subscribed after the fetch, so balances holds changes made by purchases and not the
        // initial load.
        currency.CurrencyUpdatedEvent().Subscribe(
            [this](auto*, const engine::EmptyArgs&) { balances.push_back(currency.CoinsCount()); });
        purchasing.ShopItemPurchasedEvent().Subscribe(
            [this](game::ShopPurchasingServices*, const game::ShopItem& item) { purchased.push_back(item); });
    }

    // Buys the product with the purchase call answered so (none: not called).
    ShopResult Buy(const game::ShopItem& product, std::optional<FakeHttpReply> reply) {
        // A test may buy several times, so the check is on the growth of the request list and not
        // on its total length.
        const std::size_t requestsBefore = Http.Requests().size();
        if (reply) {
            Http.EnqueueFor(Endpoints.ShopPurchase.EndpointLink(), *reply);
        }
        engine::Task<ShopResult> task = purchasing.TryPurchaseItem(product);
        testsupport::StepUntilDone(Loop, task);
        EXPECT_EQ(Http.Requests().size() - requestsBefore, reply ? 1u : 0u);
        // Without a new request the last one would belong to an earlier purchase, or not exist at
        // all, so the body is compared only when one was sent.
        if (reply && Http.Requests().size() > requestsBefore) {
            EXPECT_EQ(Http.LastRequest().Body, R"({"ProductId":")" + product.ProductId + R"("})");
        }
        return task.Result();
    }

    // The scene owns the provider component that templates refers to, so it has to be declared
    // first, and templates in turn before inventory.
    engine::scene::Scene scene{Loop};
    game::ItemTemplateScriptableObjectProvider& templates =
        scene.CreateObject("Items").AddComponent<game::ItemTemplateScriptableObjectProvider>();
    testsupport::FakeUnlockableLoader loader;
    game::CurrencyDataProvider currency{Provider};
    game::UnlockedIdsProvider unlockedIds{loader, Provider};
    game::InventoryProvider inventory{templates, Provider};
    game::ShopPurchasingServices purchasing{Endpoints.ShopPurchase, currency, unlockedIds, inventory};
    std::vector<int> balances;
    std::vector<game::ShopItem> purchased;
};

const FakeHttpReply Sold = FakeHttpReply::Status(200, R"({"PurchaseSuccessful":true})");

TEST_F(ShopPurchasingServicesTest, ASaleGrantsTheProductByItsType) {
    struct Sale {
        game::ShopItem Product;
        int Coins;
        int Diamonds;
    };
    // The balances run on from one sale to the next, so the order of the rows matters. Coins go
    // 120, 100, 75, 25 and diamonds 5, 2. The cakes cost 25 for all three together: the price is
    // for the product and is not multiplied by the amount.
    const Sale sales[] = {
        {Product("shop_hat", ShopProductType::Cosmetics, "hat_beanie", 20), 100, 5},
        {Product("shop_vase", ShopProductType::Decorations, "vase_tall", 3, CurrencyType::Diamonds), 100, 2},
        {Product("shop_cake", ShopProductType::Item, "food_cake", 25, CurrencyType::Coins, 3), 75, 2},
        {Product("shop_npc", ShopProductType::Npc, "npc_bramble", 50), 25, 2},
        {Product("shop_ad", ShopProductType::AdRewards, "ad_diamond", 0, CurrencyType::Diamonds), 25, 2},
    };
    for (const Sale& sale : sales) {
        SCOPED_TRACE(sale.Product.ProductId);
        EXPECT_EQ(Buy(sale.Product, Sold), ShopResult::Success);
        EXPECT_EQ(currency.CoinsCount(), sale.Coins);
        EXPECT_EQ(currency.DiamondsCount(), sale.Diamonds);
        ASSERT_FALSE(purchased.empty());
        EXPECT_EQ(purchased.back(), sale.Product);
    }
    // Cosmetics and decorations end up as unlocked ids and the cake as a count. The npc and ad
    // products are paid for and announced like the others, yet change neither the unlocked ids nor
    // the inventory.
    EXPECT_TRUE(unlockedIds.IsUnlocked(game::UnlockableId("hat_beanie")));
    EXPECT_TRUE(unlockedIds.IsUnlocked(game::UnlockableId("vase_tall")));
    EXPECT_EQ(inventory.GetItemCountById("food_cake"), 4) << "one held and three bought";
    EXPECT_FALSE(unlockedIds.IsUnlocked(game::UnlockableId("npc_bramble")))
        << "unlocked through its own call";
    EXPECT_FALSE(unlockedIds.IsUnlocked(game::UnlockableId("ad_diamond")));
    EXPECT_EQ(inventory.GetItemCountById("npc_bramble"), 0);
    EXPECT_EQ(inventory.GetItemCountById("ad_diamond"), 0);
}

TEST_F(ShopPurchasingServicesTest, AnOutfitPieceIsOwnedBeforeThePurchaseIsAnnounced) {
    bool ownedWhenAnnounced = false;
    // Ownership is read inside the handler, because a check after Buy returns could not tell
    // whether the grant came before or after the event.
    purchasing.ShopItemPurchasedEvent().Subscribe([&](auto*, const game::ShopItem& item) {
        ownedWhenAnnounced = unlockedIds.IsUnlocked(game::UnlockableId(item.ItemId));
    });
    // A price equal to the whole balance of 120 is still affordable.
    EXPECT_EQ(Buy(Product("shop_top", ShopProductType::Cosmetics, "top_hoodie", 120), Sold),
              ShopResult::Success);
    EXPECT_TRUE(ownedWhenAnnounced);
    EXPECT_EQ(currency.CoinsCount(), 0) << "exactly the price";
}

TEST_F(ShopPurchasingServicesTest, ABalanceBelowThePriceCannotAffordAndCallsNothing) {
    // Each price is one above the balance: 121 against 120 coins, then 6 against 5 diamonds.
    // Passing no reply makes Buy check that no request was sent.
    EXPECT_EQ(Buy(Product("shop_top", ShopProductType::Cosmetics, "top_hoodie", 121), std::nullopt),
              ShopResult::CannotAfford);
    EXPECT_EQ(Buy(Product("shop_crown", ShopProductType::Cosmetics, "hat_crown", 6, CurrencyType::Diamonds),
                  std::nullopt),
              ShopResult::CannotAfford);
    // No recorded change means the price was not even taken for a moment, unlike a purchase the
    // backend turns down.
    EXPECT_TRUE(balances.empty());
    EXPECT_TRUE(purchased.empty());
}

// Whether the backend refuses, answers nothing usable or cannot be reached, nothing was bought: the price
// is taken and given back (two local changes), and nothing is granted.
TEST_F(ShopPurchasingServicesTest, AFailedPurchaseGivesThePriceBack) {
    struct Failure {
        const char* Name;
        FakeHttpReply Reply;
    };
    const Failure failures[] = {
        {"refused", FakeHttpReply::Status(200, R"({"PurchaseSuccessful":false})")},
        {"empty reply", FakeHttpReply::Empty(200)},
        {"unparsable reply", FakeHttpReply::Status(200, R"({"PurchaseSuccessful":)")},
        {"error status", FakeHttpReply::Status(500, "internal")},
        {"transport failure", FakeHttpReply::TransportFailure("connection reset by peer")},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.Name);
        // Cleared for each case, so the list holds just that purchase's two changes: 120 - 50 = 70
        // when the price is taken, then 120 when it is returned. The next case can therefore start
        // from the same balance.
        balances.clear();
        engine::ScopedLogCapture capture;
        EXPECT_EQ(Buy(Product("shop_top", ShopProductType::Cosmetics, "top_hoodie", 50), failure.Reply),
                  ShopResult::EndpointFailed);
        EXPECT_EQ(balances, (std::vector<int>{70, 120}));
        EXPECT_EQ(currency.CoinsCount(), 120);
    }
    EXPECT_FALSE(unlockedIds.IsUnlocked(game::UnlockableId("top_hoodie")));
    EXPECT_TRUE(purchased.empty());
}

} // namespace
