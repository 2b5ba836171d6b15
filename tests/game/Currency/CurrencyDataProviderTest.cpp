/*
 * Checks how the local coin and diamond balances follow fetched player data and local changes, and
 * how the labels follow the balances. Fetches pass JSON through the base fixture's provider, while
 * two counters keep the fetched event apart from the updated event. The second fixture reuses all
 * of this and adds a container and a scene, so that a display is injected with the same provider
 * the tests change.
 */
#include "game/Currency/CurrencyDataProvider.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "game/Currency/CurrencyTextDisplay.h"
#include "tests/game/support/PlayerDataFetch.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using game::CurrencyType;

constexpr int Max = std::numeric_limits<int>::max();
constexpr int Min = std::numeric_limits<int>::min();

class CurrencyDataProviderTest : public testsupport::PlayerDataFetchTest {
protected:
    CurrencyDataProviderTest() {
        // Called by hand because the provider is constructed directly here, not by a container.
        currency.OnInjected();
        currency.CurrencyUpdatedEvent().Subscribe([this](auto*, const engine::EmptyArgs&) { ++updates; });
        currency.CurrencyFetchedEvent().Subscribe([this](auto*, const engine::EmptyArgs&) { ++fetches; });
    }

    void FetchBalances(int coins, int diamonds) {
        // Doubled braces come out as single ones, so FetchBalances(40, 3) sends
        // {"CurrencyData":{"Coins":40,"Diamonds":3}}.
        Fetch(engine::Format(R"({{"CurrencyData":{{"Coins":{0},"Diamonds":{1}}}}})", coins, diamonds));
    }

    game::CurrencyDataProvider currency{Provider};
    int updates = 0;
    int fetches = 0;
};

TEST_F(CurrencyDataProviderTest, AFetchTakesTheBalancesAndOneWithoutThemKeepsThem) {
    EXPECT_EQ(currency.CoinsCount(), 0);
    FetchBalances(40, 3);
    EXPECT_EQ(currency.CoinsCount(), 40);
    EXPECT_EQ(currency.DiamondsCount(), 3);
    // Data without balances still raises the fetched event, which makes the count 2, but it must
    // not reset the coins to zero.
    Fetch("{}");
    EXPECT_EQ(currency.CoinsCount(), 40);
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(updates, 0) << "a fetch is not a local change";
}

TEST_F(CurrencyDataProviderTest, OffsetsAreMagnitudes) {
    FetchBalances(0, 1);
    // The sign of an offset is dropped: adding -50 to 0 gives 50, and deducting -1 from 1 leaves
    // 0.
    EXPECT_TRUE(currency.TryAddCurrencyLocal(CurrencyType::Coins, -50));
    EXPECT_EQ(currency.CoinsCount(), 50);
    EXPECT_TRUE(currency.TryDeductCurrencyLocal(CurrencyType::Diamonds, -1, false));
    EXPECT_EQ(currency.DiamondsCount(), 0);
    EXPECT_EQ(updates, 2);

    EXPECT_FALSE(currency.TryDeductCurrencyLocal(CurrencyType::Diamonds, 1, false));
    EXPECT_EQ(updates, 2) << "a refused deduction raises nothing";
    // Force skips the balance check, so 50 - 56 ends at -6.
    EXPECT_TRUE(currency.TryDeductCurrencyLocal(CurrencyType::Coins, 56, true));
    EXPECT_EQ(currency.CoinsCount(), -6) << "forced below zero";
}

TEST_F(CurrencyDataProviderTest, AffordingComparesTheAmountAsGiven) {
    FetchBalances(0, 1);
    EXPECT_TRUE(currency.CanAfford(CurrencyType::Diamonds, 1));
    EXPECT_FALSE(currency.CanAfford(CurrencyType::Diamonds, 2));
    EXPECT_FALSE(currency.CanAfford(CurrencyType::Coins, 1));
    // Unlike the offsets above, the amount keeps its sign: 0 coins cover -5, but would not cover a
    // magnitude of 5.
    EXPECT_TRUE(currency.CanAfford(CurrencyType::Coins, -5));
    EXPECT_FALSE(currency.CanAfford(static_cast<CurrencyType>(7), 0));
}

TEST_F(CurrencyDataProviderTest, AnotherTypeChangesNothingOrIsAMisuse) {
    FetchBalances(10, 10);
    // Adding to an unknown type answers true and raises the update event although neither balance
    // moves, whereas deducting throws even when forced, with the type's number in the message.
    EXPECT_TRUE(currency.TryAddCurrencyLocal(static_cast<CurrencyType>(7), 5));
    EXPECT_EQ(updates, 1);
    try {
        currency.TryDeductCurrencyLocal(static_cast<CurrencyType>(7), 5, true);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("`7`"), std::string::npos) << error.what();
    }
    EXPECT_EQ(currency.CoinsCount(), 10);
    EXPECT_EQ(currency.DiamondsCount(), 10);
}

// Balances are computed in 64 bits and held within the range of int; the magnitude of the smallest int
// counts as the largest.
struct Edge {
    const char* Name;
    // Fetched into both balances, so that one row checks coins and diamonds alike.
    int Start;
    bool Deduct;
    int Offset;
    bool Force;
    bool Answer;
    int Expected;
};

TEST_F(CurrencyDataProviderTest, TheEdgesSaturate) {
    // The magnitude of Min would be Max + 1, which int cannot hold, so it counts as Max. A forced
    // deduction of it from 0 therefore ends at -Max, one above Min. Unforced, a balance of Max
    // just covers it and drops to 0, while Max - 1 falls one short, is refused and stays as it
    // was.
    const Edge edges[] = {
        {"a large grant", Max - 1, false, 5, false, true, Max},
        {"a grant of the smallest offset", 0, false, Min, false, true, Max},
        {"a grant onto the largest", Max, false, Max, false, true, Max},
        {"a forced deduction past the smallest", Min + 1, true, 5, true, true, Min},
        {"a forced deduction of the smallest offset", 0, true, Min, true, true, -Max},
        {"a forced deduction of the smallest offset from the smallest", Min, true, Min, true, true, Min},
        {"an unforced deduction of the smallest offset", Max, true, Min, false, true, 0},
        {"an unforced deduction beyond the balance", Max - 1, true, Min, false, false, Max - 1},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.Name);
        // A new fetch replaces the balances the previous row left, so the rows do not depend on
        // their order.
        FetchBalances(edge.Start, edge.Start);
        for (CurrencyType type : {CurrencyType::Coins, CurrencyType::Diamonds}) {
            const bool answer = edge.Deduct ? currency.TryDeductCurrencyLocal(type, edge.Offset, edge.Force)
                                            : currency.TryAddCurrencyLocal(type, edge.Offset);
            EXPECT_EQ(answer, edge.Answer);
        }
        EXPECT_EQ(currency.CoinsCount(), edge.Expected);
        EXPECT_EQ(currency.DiamondsCount(), edge.Expected);
    }
}

class CurrencyTextDisplayTest : public CurrencyDataProviderTest {
protected:
    CurrencyTextDisplayTest() { container.Bind<game::CurrencyDataProvider>().FromInstance(currency); }

    // A display in the scene, injected as a template's components are.
    void CreateDisplay() {
        engine::scene::GameObject& root = scene.CreateObject("Currency");
        coins = &scene.CreateObject("Coins", &root).AddComponent<engine::ui::Label>();
        diamonds = &scene.CreateObject("Diamonds", &root).AddComponent<engine::ui::Label>();
        // The labels are set before injection, because the test reads their text right after it
        // without stepping a frame.
        root.AddComponent<game::CurrencyTextDisplay>().SetLabels(coins, diamonds);
        container.InjectGameObject(root);
    }

    engine::di::Container container{&Loop};
    engine::scene::Scene scene{Loop};
    engine::ui::Label* coins = nullptr;
    engine::ui::Label* diamonds = nullptr;
};

TEST_F(CurrencyTextDisplayTest, ShowsTheBalancesAtOnceAndAfterEveryChangeAndFetch) {
    FetchBalances(120, 4);
    CreateDisplay();
    EXPECT_EQ(coins->GetText(), "120");
    EXPECT_EQ(diamonds->GetText(), "4");

    // 120 - 1120 = -1000, which covers the sign and the missing thousands separator in one value.
    currency.TryDeductCurrencyLocal(CurrencyType::Coins, 1120, true);
    EXPECT_EQ(coins->GetText(), "-1000") << "a minus sign, no grouping";

    FetchBalances(7, 12345);
    EXPECT_EQ(coins->GetText(), "7") << "a later fetch (a new sign-in) shows at once";
    EXPECT_EQ(diamonds->GetText(), "12345");
}

} // namespace
