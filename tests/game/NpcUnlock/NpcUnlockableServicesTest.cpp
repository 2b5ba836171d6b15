/*
 * Checks how companions are priced, listed and unlocked against a faked catalogue, shop and HTTP
 * backend. An unlock looks up the shop's product id, posts the request, and on a positive answer
 * marks the companion as owned and deducts its prices from the local currency. A refusal returns
 * false, while a failed request makes the task itself fail; neither touches the balance. The
 * fixture registers the catalogue and finishes its loading before it fetches the player's
 * currency.
 */
#include "engine/log/Log.h"
#include "tests/game/support/NpcUnlockServices.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

using namespace testsupport;
using engine::net::FakeHttpReply;
using game::CriteriaType;
using ::testing::ElementsAre;

namespace {

// Turns ids into text so that they can be compared with literals. Order and duplicates are kept,
// as the list test depends on both.
std::vector<std::string> Ids(const std::vector<game::UnlockableId>& ids) {
    std::vector<std::string> texts;
    for (const auto& id : ids) {
        texts.push_back(id.ToString());
    }
    return texts;
}

// The player holds 120 coins and 5 diamonds. Companions: "npc_free" (no price), "npc_paid" (100 coins and
// 5 diamonds, sold as "shop_paid"), "npc_split" (two prices of 50 coins), "npc_unsold" (10 coins, not in
// the shop), with a hat between them.
class NpcUnlockableServicesTest : public NpcUnlockServicesTest {
protected:
    NpcUnlockableServicesTest() {
        // The order of registration matters: companions missing from a list are appended in this
        // order.
        Catalogue.Register(NpcRecord("npc_free", "free", {}));
        Catalogue.Register(NpcRecord("npc_paid", "paid", {Coins(100), Diamonds(5)}));
        Catalogue.Register("hat_crown", game::UnlockableCategory::Hat);
        Catalogue.Register(NpcRecord("npc_split", "split", {Coins(50), Coins(50)}));
        Catalogue.Register(NpcRecord("npc_unsold", "unsold", {Coins(10)}));
        Catalogue.FinishLoading();
        // The only shop entry, so the other companions get an empty product id.
        Shop.Catalogue.Items.push_back(game::ShopItem{"shop_paid", game::ShopProductType::Npc, "npc_paid", 1,
                                                      100, game::CurrencyType::Coins});
        Fetch(R"({"CurrencyData":{"Coins":120,"Diamonds":5}})");
        Unlocks.NpcUnlockedEvent().Subscribe([this](auto*, const engine::EmptyArgs&) { ++unlockedEvents; });
    }

    std::shared_ptr<const game::NpcBasicData> Data(const std::string& id) {
        std::shared_ptr<const game::NpcBasicData> data;
        // Not a fatal assertion, since those cannot be used in a function that returns a value.
        // For an unknown id the test is marked as failed and the caller still gets the pointer.
        EXPECT_TRUE(Unlocks.TryGetNpcBasicData(id, data)) << id;
        return data;
    }

    // Unlocks with "unlock-npc" answered so; the result, or nullopt when the unlock failed.
    std::optional<bool> Unlock(const std::string& id, bool isNewUser, FakeHttpReply reply) {
        // Queued before the call, so that the answer is ready when the request goes out.
        Http.EnqueueFor(UnlockUrl(), std::move(reply));
        engine::Task<bool> task = Unlocks.TryUnlockNpc(Data(id), isNewUser);
        StepUntilDone(Loop, task);
        // Keeps the two bad outcomes apart: a refusal by the backend is false, a failed task is
        // nullopt. The failure is marked as observed because its result is never read.
        if (!task.IsCompletedSuccessfully()) {
            task.MarkObserved();
            return std::nullopt;
        }
        return task.Result();
    }

    int unlockedEvents = 0;
};

TEST_F(NpcUnlockableServicesTest, OnlyTheCataloguesCompanionsAreKeptWithTheirRecords) {
    EXPECT_EQ(Data("npc_paid")->NpcId, "paid");
    std::shared_ptr<const game::NpcBasicData> data;
    // hat_crown is in the catalogue but in another category, so it is treated like an unknown id
    // and leaves the output pointer null.
    EXPECT_FALSE(Unlocks.TryGetNpcBasicData("hat_crown", data));
    EXPECT_FALSE(Unlocks.TryGetNpcBasicData("npc_gone", data));
    EXPECT_EQ(data, nullptr);
}

TEST_F(NpcUnlockableServicesTest, PricesAreSummedPerCurrencyForAffordability) {
    const std::vector<game::NpcUnlockableCriteria> mixed{Coins(30), Diamonds(2), Coins(40)};
    // 30 + 40 = 70 coins; the diamonds between them are left out. A currency with no entry gives
    // 0.
    EXPECT_EQ(game::NpcUnlockableServices::GetRequirementAmount(CriteriaType::Coins, mixed), 70);
    EXPECT_EQ(game::NpcUnlockableServices::GetRequirementAmount(CriteriaType::Diamonds, mixed), 2);
    EXPECT_EQ(game::NpcUnlockableServices::GetRequirementAmount(CriteriaType::Diamonds, {}), 0);

    struct Case {
        std::vector<game::NpcUnlockableCriteria> Criteria;
        bool Affordable;
    };
    // Measured against 120 coins and 5 diamonds. The limit is inclusive, so 120 passes and 121
    // does not. Two prices of 70 each fit alone but not as a sum. A criteria type outside the
    // known ones is unaffordable even at an amount of 0.
    const std::vector<Case> cases{
        {{}, true},
        {{Coins(100), Diamonds(5)}, true},
        {{Coins(120)}, true},
        {{Coins(121)}, false},
        {{Coins(100), Diamonds(6)}, false},
        {{Coins(70), Coins(70)}, false}, // 140 in all
        {{Coins(60), Coins(60)}, true},
        {{game::NpcUnlockableCriteria{static_cast<CriteriaType>(7), 0}}, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(Unlocks.CanLocallyUnlock(cases[i].Criteria), cases[i].Affordable) << "case " << i;
    }
}

TEST_F(NpcUnlockableServicesTest, TheListKeepsKnownIdsInOrderAndAppendsTheOtherCompanions) {
    // Has to exist before the call, or the messages would not be captured.
    engine::ScopedLogCapture capture;
    // npc_gone is dropped as unknown to the catalogue, while the hat stays although it is no
    // companion, and so does the repeated npc_split. Then npc_free, npc_paid and npc_unsold
    // follow, being the companions not yet listed.
    const auto list = Unlocks.ValidateUnlockableIdList({"npc_split", "npc_gone", "hat_crown", "npc_split"});
    EXPECT_THAT(Ids(list),
                ElementsAre("npc_split", "hat_crown", "npc_split", "npc_free", "npc_paid", "npc_unsold"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Information,
                                  "Could not find npc_free. Appending to the end of unlockable list"));
    EXPECT_FALSE(capture->Contains(engine::LogLevel::Information, "Could not find npc_split"));
}

TEST_F(NpcUnlockableServicesTest, TheUnlockTable) {
    // A Result of nullopt means that the task has to fail, and a null Body means that the request
    // text is not compared.
    struct Case {
        const char* Name;
        const char* Id;
        bool IsNewUser;
        FakeHttpReply Reply;
        std::optional<bool> Result;
        const char* Body;
        int Coins;
        int Diamonds;
        bool Owned;
        int Events;
    };
    // The new player's row sends no product id although the shop sells npc_paid, and charges
    // nothing: 120 and 5 remain. The paid row leaves 120 - 100 = 20 coins and 5 - 5 = 0 diamonds.
    // A companion missing from the shop still costs its catalogue price, 120 - 10 = 110. An empty
    // reply with status 200 counts as a refusal, not as a failure.
    const std::vector<Case> cases{
        {"free for a new player", "npc_paid", true, Unlocked(true), true,
         R"({"ProductId":"","UnlockableId":"npc_paid"})", 120, 5, true, 0},
        {"paid", "npc_paid", false, Unlocked(true), true,
         R"({"ProductId":"shop_paid","UnlockableId":"npc_paid"})", 20, 0, true, 1},
        {"not in the shop", "npc_unsold", false, Unlocked(true), true,
         R"({"ProductId":"","UnlockableId":"npc_unsold"})", 110, 5, true, 1},
        {"refused", "npc_paid", false, Unlocked(false), false,
         R"({"ProductId":"shop_paid","UnlockableId":"npc_paid"})", 120, 5, false, 0},
        {"an empty reply", "npc_paid", false, FakeHttpReply::Empty(200), false, nullptr, 120, 5, false, 0},
        {"an error status", "npc_paid", false, FakeHttpReply::Status(500, "boom"), std::nullopt, nullptr, 120,
         5, false, 0},
        {"a transport failure", "npc_paid", false, FakeHttpReply::TransportFailure("offline"), std::nullopt,
         nullptr, 120, 5, false, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Restores the balance, which the row before may have spent.
        Fetch(R"({"CurrencyData":{"Coins":120,"Diamonds":5}})");
        // Ownership and services are new for each row. With shared ones, npc_paid would still be
        // owned from the first row, and the refused row could not expect it to be locked.
        game::UnlockedIdsProvider fresh{Catalogue, Provider};
        game::NpcUnlockableServices unlocks{Catalogue, fresh, Currency, Shop, Endpoints.NpcUnlock, Mixpanel};
        std::shared_ptr<const game::NpcBasicData> data;
        ASSERT_TRUE(Unlocks.TryGetNpcBasicData(test.Id, data));
        Mixpanel.Calls.clear();
        int events = 0;
        // Subscribed on the row's own services, not on the fixture's, since those are the ones
        // that unlock here.
        unlocks.NpcUnlockedEvent().Subscribe([&events](auto*, const engine::EmptyArgs&) { ++events; });
        Http.EnqueueFor(UnlockUrl(), test.Reply);

        engine::Task<bool> task = unlocks.TryUnlockNpc(data, test.IsNewUser);
        StepUntilDone(Loop, task);
        if (test.Result) {
            ASSERT_TRUE(task.IsCompletedSuccessfully());
            EXPECT_EQ(task.Result(), *test.Result);
        } else {
            EXPECT_FALSE(task.IsCompletedSuccessfully()) << "the failure propagates";
            task.MarkObserved();
        }
        if (test.Body) {
            // Compared as plain text, so the order of the keys and the absence of spaces are part
            // of the check.
            EXPECT_EQ(Http.LastRequest().Body, test.Body);
        }
        EXPECT_EQ(Currency.CoinsCount(), test.Coins);
        EXPECT_EQ(Currency.DiamondsCount(), test.Diamonds);
        EXPECT_EQ(fresh.IsUnlocked(test.Id), test.Owned);
        EXPECT_EQ(events, test.Events);
        // The tracking call goes together with the event. The free unlock of a new player raises
        // neither, although the companion becomes owned.
        if (test.Events > 0) {
            EXPECT_THAT(Mixpanel.Calls, ElementsAre("TrackEvent NewNpcUnlocked"));
        } else {
            EXPECT_TRUE(Mixpanel.Calls.empty());
        }
    }
}

TEST_F(NpcUnlockableServicesTest, TwoPricesOfOneCurrencyAreDeductedTogetherAndBelowZeroIfNeeded) {
    // 60 coins do not cover 50 + 50, so CanLocallyUnlock() would say no. TryUnlockNpc() does not
    // stop on that: once the backend agrees, both prices are deducted, 60 - 100 = -40.
    Fetch(R"({"CurrencyData":{"Coins":60,"Diamonds":0}})");
    EXPECT_EQ(Unlock("npc_split", false, Unlocked(true)), true) << "the backend decides";
    EXPECT_EQ(Currency.CoinsCount(), -40);
}

TEST_F(NpcUnlockableServicesTest, ACompanionIsPaidForAtMostOnce) {
    // Two unlocks in flight for one companion, both answered with success.
    auto first = Http.HoldFor(UnlockUrl());
    auto second = Http.HoldFor(UnlockUrl());
    engine::Task<bool> one = Unlocks.TryUnlockNpc(Data("npc_paid"), false);
    engine::Task<bool> two = Unlocks.TryUnlockNpc(Data("npc_paid"), false);
    Loop.StepFrames(2);
    first.Release(200, R"({"UnlockSuccessful":true})");
    second.Release(200, R"({"UnlockSuccessful":true})");
    StepUntilDone(Loop, two);
    ASSERT_TRUE(one.IsCompletedSuccessfully() && two.IsCompletedSuccessfully());
    EXPECT_TRUE(one.Result() && two.Result());
    // One charge: 120 - 100 = 20. A second one would have left -80 coins and -5 diamonds, although
    // both calls report success.
    EXPECT_EQ(Currency.CoinsCount(), 20);
    EXPECT_EQ(Currency.DiamondsCount(), 0);

    // An owned companion still asks the backend, which charges nothing; neither does the local copy.
    EXPECT_EQ(Unlock("npc_paid", false, Unlocked(true)), true);
    EXPECT_EQ(Currency.CoinsCount(), 20);
}

TEST_F(NpcUnlockableServicesTest, TheProductIdComesFromTheShopAndAFailedShopFetchPropagates) {
    engine::Task<std::string> sold = Unlocks.GetProductIdFromUnlockableId("npc_paid");
    engine::Task<std::string> unsold = Unlocks.GetProductIdFromUnlockableId("npc_unsold");
    // No frame is stepped here, as the lookup against the faked shop ends within the call. An
    // unsold companion gives an empty string, not an error.
    ASSERT_TRUE(sold.IsCompletedSuccessfully() && unsold.IsCompletedSuccessfully());
    EXPECT_EQ(sold.Result(), "shop_paid");
    EXPECT_EQ(unsold.Result(), "");

    Shop.Fails = true;
    // Counted before the attempt, so the last check can show that nothing was sent. The product id
    // is fetched first, and when that fails the unlock ends before it reaches the backend.
    const std::size_t requests = Http.Requests().size();
    engine::Task<bool> unlock = Unlocks.TryUnlockNpc(Data("npc_paid"), false);
    ASSERT_TRUE(unlock.IsCompleted());
    EXPECT_FALSE(unlock.IsCompletedSuccessfully());
    unlock.MarkObserved();
    EXPECT_EQ(Http.Requests().size(), requests) << "no unlock without a product id";
}

} // namespace
