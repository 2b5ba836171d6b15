/*
 * Exercises the shop catalogue provider and its refresh services together, over scripted HTTP
 * replies and a frame loop stepped by hand. One path is the catalogue fetch, where callers share a
 * request in flight and later read the held result. The other is rotation: a player's data or an
 * earlier reply gives a category its next time, a tick past that time posts the category's name,
 * and the reply brings new lists and times back to the provider. Replies are queued or held before
 * the step that needs them. The tests then read the sent requests, the recorded refresh events and
 * the diamond balance.
 */
#include "game/Shop/ShopCatalogueProvider.h"
#include "engine/async/Exceptions.h"
#include "engine/log/Log.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/Shop/ShopCatalogueServices.h"
#include "tests/game/Shop/ShopTestSupport.h"
#include "tests/game/support/PlayerDataFetch.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using engine::net::FakeHttpReply;
using shoptest::InitDataWithRotations;
using shoptest::RefreshData;
using shoptest::Rotation;

// One product at price 120. Its product id and item id differ, and the lookups below go by the
// product id.
constexpr const char* OneProduct =
    R"({"Items":[{"ProductId":"shop_hat_beanie","ShopProductType":0,"ItemId":"hat_beanie","Amount":1,)"
    R"("Price":120,"CurrencyType":0}]})";

// The shop catalogue provider with its services, ticked every frame, over a scripted backend.
class ShopCatalogueTest : public testsupport::PlayerDataFetchTest {
protected:
    // The services are built from the provider, so the provider can receive them only afterwards,
    // through the setter. The provider's own OnInjected is left to the tests, because it starts a
    // fetch and the reply has to be scripted or held first.
    ShopCatalogueTest() {
        currency.OnInjected();
        provider.SetShopCatalogueServices(services);
        // Stepping the loop is what ticks the provider, so rotation times come due as a test moves
        // the loop on.
        Loop.AddHook(engine::FramePhase::ServiceTick, [this] { provider.Tick(); });
        services.RefreshShopView().Subscribe(
            [this](game::ShopCatalogueServices*, const game::ShopRefreshArgs& args) {
                // Kept as copies, so a test can look at earlier refreshes after later ones have
                // been raised.
                refreshes.push_back(args);
            });
    }

    // Subscribes the provider, which fetches the catalogue at once.
    void Start() {
        // Queued before OnInjected, since that call sends the request straight away.
        Http.EnqueueFor(CatalogueUrl(), FakeHttpReply::Status(200, OneProduct));
        provider.OnInjected();
    }

    // Read from the loop's clock, not the machine's, so a time such as Now().AddSeconds(10) is
    // reached by stepping the loop ten seconds.
    engine::DateTime Now() { return Loop.Time().UtcNow(); }
    std::string CatalogueUrl() { return Endpoints.GetShopCatalogue.EndpointLink(); }
    std::string RotationUrl() { return Endpoints.UpdateShopCatalogue.EndpointLink(); }
    // Bodies of the requests to one address, in the order they were sent. A request without a body
    // still counts, as an empty string. Rotation bodies are JSON strings, so the expected values
    // carry their quotes.
    std::vector<std::string> Requests(const std::string& url) {
        std::vector<std::string> bodies;
        for (const auto& request : Http.Requests()) {
            if (request.Url == url) {
                bodies.push_back(request.Body.value_or(""));
            }
        }
        return bodies;
    }
    // A rotation reply that schedules nothing soon.
    void ScriptRotationReply() {
        // Both categories are set a day ahead, far beyond the seconds and minutes the tests step,
        // so this reply brings no further request.
        Http.EnqueueFor(RotationUrl(), FakeHttpReply::Status(
                                           200, RefreshData({{"Cosmetics", Rotation(Now().AddDays(1))},
                                                             {"Decorations", Rotation(Now().AddDays(1))}})));
    }

    // The order of these members matters: services is constructed from currency and provider, so
    // both have to be declared before it.
    game::CurrencyDataProvider currency{Provider};
    game::ShopCatalogueProvider provider{Endpoints.GetShopCatalogue, Provider, Loop};
    game::ShopCatalogueServices services{Endpoints.UpdateShopCatalogue, currency, provider};
    std::vector<game::ShopRefreshArgs> refreshes;
};

TEST_F(ShopCatalogueTest, TwoCallsBeforeTheReplyMakeOneFetchAndTheCatalogueIsKept) {
    // The hold keeps the reply open. OnInjected has already sent the request, so both calls below
    // join it and the count at the end stays at one.
    engine::net::FakeHttpHold hold = Http.HoldFor(CatalogueUrl());
    provider.OnInjected();
    auto first = provider.GetCatalogue(false);
    auto second = provider.GetCatalogue(false);
    hold.Release(200, OneProduct);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    ASSERT_NE(first.Result(), nullptr);
    // Compares pointers: both callers get the same catalogue object, not two equal ones.
    EXPECT_EQ(first.Result(), second.Result());
    ASSERT_EQ(first.Result()->Items.size(), 1u);
    game::ShopItem item;
    EXPECT_TRUE(first.Result()->TryGetItem("shop_hat_beanie", item));
    EXPECT_EQ(item.Price, 120);
    // "shop_hat" is the beginning of a listed id, so this shows that a lookup needs the whole id.
    EXPECT_FALSE(first.Result()->TryGetItem("shop_hat", item));

    auto later = provider.GetCatalogue(false);
    ASSERT_TRUE(later.IsCompletedSuccessfully()) << "answered from the held catalogue";
    EXPECT_EQ(later.Result(), first.Result());
    EXPECT_EQ(Requests(CatalogueUrl()).size(), 1u);
}

TEST_F(ShopCatalogueTest, ATransportFailureCancelsTheWaitersAndTheNextCallFetchesAgain) {
    // OnInjected is not called here, so the first GetCatalogue sends the request itself and the
    // second waits for it. Their outcomes differ on failure: the caller that fetched ends normally
    // with null, while the waiter is cancelled and throws when its result is read.
    engine::net::FakeHttpHold hold = Http.HoldFor(CatalogueUrl());
    auto fetching = provider.GetCatalogue(false);
    auto waiting = provider.GetCatalogue(false);
    engine::ScopedLogCapture capture;
    hold.Fail("connection refused");
    ASSERT_TRUE(fetching.IsCompletedSuccessfully());
    EXPECT_EQ(fetching.Result(), nullptr) << "no catalogue";
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_THROW((void)waiting.Result(), engine::OperationCanceledException);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "The shop catalogue could not be fetched"));

    // The failure must leave no fetch marked as running, or this call would wait for a reply that
    // cannot come. The final count of two is the failed request and this one.
    Http.EnqueueFor(CatalogueUrl(), FakeHttpReply::Status(200, OneProduct));
    auto retry = provider.GetCatalogue(false);
    testsupport::StepUntilDone(Loop, retry);
    ASSERT_NE(retry.Result(), nullptr);
    EXPECT_EQ(retry.Result()->Items.size(), 1u);
    EXPECT_EQ(Requests(CatalogueUrl()).size(), 2u);
}

TEST_F(ShopCatalogueTest, AForcedFetchCallsAgainWithACatalogueHeld) {
    // The two replies are used in turn. The first has no items and the second has one, so a size
    // of one below proves that the forced call did not answer from the held catalogue.
    Http.EnqueueFor(CatalogueUrl(), FakeHttpReply::Status(200, R"({"Items":[]})"));
    Http.EnqueueFor(CatalogueUrl(), FakeHttpReply::Status(200, OneProduct));
    auto first = provider.GetCatalogue(false);
    testsupport::StepUntilDone(Loop, first);
    auto forced = provider.GetCatalogue(true);
    // Forcing while a forced fetch is in flight joins that fetch. Two requests in all: the plain
    // one and a single forced one.
    auto meanwhile = provider.GetCatalogue(true);
    testsupport::StepUntilDone(Loop, forced);
    ASSERT_TRUE(meanwhile.IsCompletedSuccessfully()) << "waited for the fetch in flight";
    EXPECT_EQ(forced.Result()->Items.size(), 1u);
    EXPECT_EQ(meanwhile.Result(), forced.Result());
    EXPECT_EQ(Requests(CatalogueUrl()).size(), 2u);
}

TEST_F(ShopCatalogueTest, EachRotationTimeStartsExactlyOneNaturalRefresh) {
    Start();
    Fetch(InitDataWithRotations({{"Cosmetics", Rotation(Now().AddSeconds(10), {"hat_beanie"})},
                                 {"Decorations", Rotation(Now().AddSeconds(20), {"vase_tall"})}}));
    EXPECT_EQ(provider.GetCurrentCatalogue("Cosmetics"), std::vector<std::string>{"hat_beanie"});
    // Holds the Cosmetics reply back, so that its due time stays in the past while the loop goes
    // on ticking.
    engine::net::FakeHttpHold cosmetics = Http.HoldFor(RotationUrl());
    // Steps to either side of the 10 second mark: nothing is sent at 9.8 seconds, and one request
    // has gone out by 10.2.
    Loop.StepSeconds(9.8);
    EXPECT_TRUE(Requests(RotationUrl()).empty());
    Loop.StepSeconds(0.4);
    EXPECT_THAT(Requests(RotationUrl()), ::testing::ElementsAre("\"Cosmetics\""));

    // About 19.2 seconds in, Cosmetics is long overdue but still unanswered, and Decorations is
    // not yet due at 20.
    Loop.StepSeconds(9.0);
    EXPECT_EQ(Requests(RotationUrl()).size(), 1u) << "the unanswered rotation is not asked again";
    // Meant for the Decorations request, which the next second brings; the Cosmetics request is
    // still tied to its hold.
    ScriptRotationReply();
    Loop.StepSeconds(1.0);
    EXPECT_THAT(Requests(RotationUrl()), ::testing::ElementsAre("\"Cosmetics\"", "\"Decorations\""));

    // Once this arrives both categories are a day ahead, so a further minute adds no request. The
    // two recorded refreshes are one for each answered rotation.
    cosmetics.Release(200, RefreshData({{"Cosmetics", Rotation(Now().AddDays(1), {"hat_crown"})}}));
    Loop.StepSeconds(60);
    EXPECT_EQ(Requests(RotationUrl()).size(), 2u);
    EXPECT_EQ(refreshes.size(), 2u);
    EXPECT_EQ(currency.DiamondsCount(), 0) << "natural refreshes cost nothing";
}

// The reply to one category's rotation still carries the other's old time when the backend answers it
// first: that category's rotation is already under way and is not asked for (and paid for) again.
TEST_F(ShopCatalogueTest, CategoriesDueTogetherRotateOnceEach) {
    Start();
    const engine::DateTime due = Now().AddSeconds(5);
    Fetch(InitDataWithRotations({{"Cosmetics", Rotation(due)}, {"Decorations", Rotation(due)}}));
    // One hold for each request, so the test decides which reply comes first.
    engine::net::FakeHttpHold cosmetics = Http.HoldFor(RotationUrl());
    engine::net::FakeHttpHold decorations = Http.HoldFor(RotationUrl());
    Loop.StepSeconds(5.2);
    ASSERT_THAT(Requests(RotationUrl()), ::testing::ElementsAre("\"Cosmetics\"", "\"Decorations\""));

    // Decorations still has its old time here, which is already past. If that alone started a
    // rotation, the 30 seconds below would add a third request.
    cosmetics.Release(
        200, RefreshData({{"Cosmetics", Rotation(Now().AddDays(1))}, {"Decorations", Rotation(due)}}));
    Loop.StepSeconds(30);
    EXPECT_EQ(Requests(RotationUrl()).size(), 2u);
    // With its own reply in, Decorations can come due again: 10 seconds from now, which the 10.5
    // second step passes, giving the third request.
    decorations.Release(200, RefreshData({{"Cosmetics", Rotation(Now().AddDays(1))},
                                          {"Decorations", Rotation(Now().AddSeconds(10))}}));
    ScriptRotationReply();
    Loop.StepSeconds(10.5);
    EXPECT_THAT(Requests(RotationUrl()),
                ::testing::ElementsAre("\"Cosmetics\"", "\"Decorations\"", "\"Decorations\""))
        << "the next rotation time starts the next one";
}

// Both categories rotate at once and each reply carries both: the reply that comes last may hold the other
// category's rotation from before, which does not replace the newer one.
TEST_F(ShopCatalogueTest, AnOlderRotationInALaterReplyDoesNotReplaceTheNewerOne) {
    Start();
    const engine::DateTime due = Now().AddSeconds(5);
    Fetch(InitDataWithRotations(
        {{"Cosmetics", Rotation(due, {"hat_beanie"})}, {"Decorations", Rotation(due, {"vase_tall"})}}));
    engine::net::FakeHttpHold cosmetics = Http.HoldFor(RotationUrl());
    engine::net::FakeHttpHold decorations = Http.HoldFor(RotationUrl());
    Loop.StepSeconds(5.2);
    ASSERT_EQ(Requests(RotationUrl()).size(), 2u);

    // The backend rotated decorations first, then cosmetics; the replies come the other way round.
    const engine::DateTime next = Now().AddSeconds(60);
    // This reply to the Cosmetics request already holds the newest data for both categories.
    cosmetics.Release(200, RefreshData({{"Cosmetics", Rotation(next, {"hat_crown"})},
                                        {"Decorations", Rotation(next, {"lamp_round"})}}));
    Loop.Step();
    // Answers the Decorations request with the old Cosmetics entry. Its time, due, is earlier than
    // the next already held, so hat_crown and its time must stay.
    decorations.Release(200, RefreshData({{"Cosmetics", Rotation(due, {"hat_beanie"})},
                                          {"Decorations", Rotation(next, {"lamp_round"})}}));
    Loop.Step();
    EXPECT_EQ(provider.GetCurrentCatalogue("Cosmetics"), std::vector<std::string>{"hat_crown"});
    EXPECT_EQ(provider.GetTime("Cosmetics"), next);
    EXPECT_EQ(provider.GetCurrentCatalogue("Decorations"), std::vector<std::string>{"lamp_round"});
    ASSERT_EQ(refreshes.size(), 2u);
    // The second event belongs to the Decorations request, so it carries that category's list
    // although the reply held both.
    EXPECT_EQ(refreshes[1].CurrentCatalogue, std::vector<std::string>{"lamp_round"});

    // The timers follow the newer rotations.
    ScriptRotationReply();
    // Two replies are needed because both categories share the same next time and each sends its
    // own request.
    ScriptRotationReply();
    // 59 seconds stop short of the 60 second rotation time and 2 more pass it. Had the old
    // Cosmetics time come back, a request would have gone out during the first step.
    Loop.StepSeconds(59);
    EXPECT_EQ(Requests(RotationUrl()).size(), 2u);
    Loop.StepSeconds(2);
    EXPECT_EQ(Requests(RotationUrl()).size(), 4u);
}

TEST_F(ShopCatalogueTest, NoNaturalRefreshWhileThePlayerIsAway) {
    Start();
    Fetch(InitDataWithRotations({{"Cosmetics", Rotation(Now().AddSeconds(5))}}));
    // The minute stepped while paused must not count towards the 5 seconds. After resuming, 4.8
    // seconds are still too few and 0.4 more reach 5.2.
    Loop.SetApplicationPaused(true);
    Loop.StepSeconds(60);
    Loop.SetApplicationPaused(false);
    Loop.StepSeconds(4.8);
    EXPECT_TRUE(Requests(RotationUrl()).empty()) << "the game clock stood still while paused";
    ScriptRotationReply();
    Loop.StepSeconds(0.4);
    EXPECT_EQ(Requests(RotationUrl()).size(), 1u);
}

TEST_F(ShopCatalogueTest, ARotationTimeInThePastRefreshesAtTheNextTick) {
    Start();
    // Scripted before the player's data arrives, because the rotation is due from the moment that
    // data is read.
    ScriptRotationReply();
    Fetch(InitDataWithRotations({{"Decorations", Rotation(Now().AddHours(-3))}}));
    Loop.Step();
    EXPECT_THAT(Requests(RotationUrl()), ::testing::ElementsAre("\"Decorations\""));
}

TEST_F(ShopCatalogueTest, APlayersDataWithoutRotationsStartsOneNaturalRefreshOfCosmetics) {
    Start();
    // A single request, for Cosmetics, fills both categories, so Decorations needs none of its
    // own.
    Http.EnqueueFor(RotationUrl(),
                    FakeHttpReply::Status(
                        200, RefreshData({{"Cosmetics", Rotation(Now().AddDays(1), {"top_hoodie"})},
                                          {"Decorations", Rotation(Now().AddDays(1), {"vase_tall"})}})));
    Fetch("{}");
    // Several ticks, so that a second request would show up if the missing data started a refresh
    // on each of them.
    Loop.StepFrames(3);
    EXPECT_THAT(Requests(RotationUrl()), ::testing::ElementsAre("\"Cosmetics\""));
    EXPECT_EQ(provider.GetCurrentCatalogue("Decorations"), std::vector<std::string>{"vase_tall"});
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0].Category, "Cosmetics");
    EXPECT_EQ(refreshes[0].CurrentCatalogue, std::vector<std::string>{"top_hoodie"});
}

TEST_F(ShopCatalogueTest, ACategoryTheRotationsLackAnswersAnEmptyListAndTheMinimumDate) {
    // Handed to the provider directly, without any fetch, and lacking Decorations on purpose.
    provider.UpdateShopRefreshData({{"Cosmetics", Rotation(Now().AddDays(1), {"hat_crown"})}});
    EXPECT_TRUE(provider.GetCurrentCatalogue("Decorations").empty());
    EXPECT_EQ(provider.GetTime("Decorations"), engine::DateTime::MinValue());
    EXPECT_EQ(provider.GetTime("Cosmetics"), Now().AddDays(1));
}

// A paid rotation costs one diamond once the backend has rotated; a failed one and a natural one cost
// nothing.
struct RefreshCase {
    const char* Name;
    bool Paid;
    FakeHttpReply Reply;
    // The balance expected afterwards, starting from two diamonds.
    int Diamonds;
    // Whether the refresh event is expected.
    bool Raised;
};

TEST_F(ShopCatalogueTest, APaidRefreshCostsOneDiamondOnlyWhenItSucceeds) {
    const std::string rotated = RefreshData({{"Cosmetics", Rotation(Now().AddDays(1), {"hat_crown"})}});
    // The body "null" is valid JSON without any rotation data, and the third body breaks off in
    // the middle. Both arrive with status 200, so the status alone does not make a refresh
    // succeed.
    const RefreshCase cases[] = {
        {"paid", true, FakeHttpReply::Status(200, rotated), 1, true},
        {"paid, refused", true, FakeHttpReply::Status(200, "null"), 2, false},
        {"paid, unparsable", true, FakeHttpReply::Status(200, "{\"ShopRefreshTime\":"), 2, false},
        {"natural", false, FakeHttpReply::Status(200, rotated), 2, true},
    };
    for (const RefreshCase& refresh : cases) {
        SCOPED_TRACE(refresh.Name);
        // Puts the balance back to two before each case. Start is not called in this test, so the
        // provider does not follow the player's data and no natural refresh mixes with the one
        // asked for.
        Fetch(R"({"CurrencyData":{"Coins":0,"Diamonds":2},"ShopRefreshData":{"ShopRefreshTime":{}}})");
        refreshes.clear();
        Http.EnqueueFor(RotationUrl(), refresh.Reply);
        engine::ScopedLogCapture capture;
        auto task = services.RefreshAsync("Cosmetics", refresh.Paid);
        testsupport::StepUntilDone(Loop, task);
        // A refused or unparsable reply still ends the task normally. Such a failure shows in the
        // missing event and the unchanged balance, unlike a transport failure, which faults the
        // task.
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(currency.DiamondsCount(), refresh.Diamonds);
        EXPECT_EQ(refreshes.size(), refresh.Raised ? 1u : 0u);
    }
}

TEST_F(ShopCatalogueTest, ARefreshThatFailsInTransportEndsWithTheErrorAndChangesNothing) {
    Fetch(R"({"CurrencyData":{"Coins":0,"Diamonds":2},"ShopRefreshData":{"ShopRefreshTime":{}}})");
    Http.EnqueueFor(RotationUrl(), FakeHttpReply::TransportFailure("connection reset"));
    auto task = services.RefreshAsync("Decorations", true);
    testsupport::StepUntilDone(Loop, task);
    EXPECT_TRUE(task.IsFaulted());
    // The fault is the expected outcome, so it is marked as seen here.
    task.MarkObserved();
    EXPECT_EQ(currency.DiamondsCount(), 2);
    EXPECT_TRUE(refreshes.empty());
}

TEST_F(ShopCatalogueTest, AReplyLackingACategoryRaisesAnEmptyListAndKeepsItsTimer) {
    Start();
    Fetch(InitDataWithRotations({{"Cosmetics", Rotation(Now().AddDays(1), {"hat_beanie"})},
                                 {"Decorations", Rotation(Now().AddSeconds(10), {"vase_tall"})}}));
    Http.EnqueueFor(RotationUrl(),
                    FakeHttpReply::Status(200, RefreshData({{"Cosmetics", Rotation(Now().AddDays(1))}})));
    // Asked for by hand, well before the category's 10 seconds are up, and answered with Cosmetics
    // alone.
    auto task = services.RefreshAsync("Decorations", false);
    testsupport::StepUntilDone(Loop, task);
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0].Category, "Decorations");
    EXPECT_TRUE(refreshes[0].CurrentCatalogue.empty());

    ScriptRotationReply();
    // The reply gave Decorations no new time, so the one from the player's data stands and comes
    // due at 10 seconds. The first request below is the call by hand, the second the timer's.
    Loop.StepSeconds(10.5);
    EXPECT_THAT(Requests(RotationUrl()), ::testing::ElementsAre("\"Decorations\"", "\"Decorations\""))
        << "the Decorations timer still ran";
}

} // namespace
