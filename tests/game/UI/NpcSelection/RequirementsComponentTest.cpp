/*
 * Follows an unlock through the requirements panel to each of its ends: too little money, a
 * refusal, a failed call, a timeout and a late success. The fixture puts a returning player on the
 * selection screen and counts the unlock events; each test opens the panel, sets up the backend's
 * answer and checks the panel, pop-up, balance and number of requests. A recurring rule is that
 * coins are deducted only after the backend reports success, and once for each companion.
 */
#include "engine/log/Log.h"
#include "game/Screens/NpcSelectGameScreen.h"
#include "tests/game/UI/NpcSelection/NpcSelectSceneTest.h"

#include <gmock/gmock.h>

using namespace npcselecttest;
using engine::net::FakeHttpReply;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A returning player (owns npc-free, 120 coins and 5 diamonds) on the selection screen.
class RequirementsComponentTest : public NpcSelectSceneTest {
protected:
    // Loading and opening happen here, so each test body starts with npc-free on display and the
    // balance untouched.
    RequirementsComponentTest() {
        Load(R"({"IsOnboardingComplete":true,"CurrencyData":{"Coins":120,"Diamonds":5},)"
             R"("InventoryData":{"ItemCounts":{"item_free":1}},"NpcData":{"SelectedNpcId":"npc-free"}})");
        screens->ShowGameScreen<game::NpcSelectGameScreen>(false);
        Unlocks.NpcUnlockedEvent().Subscribe([this](auto*, const engine::EmptyArgs&) { ++unlockedEvents; });
    }

    // Browses to the companion (npc-paid: one "next", npc-pricey: two) and opens its unlock panel.
    void OpenPanel(int nexts) {
        // The list is npc-free, npc-paid, npc-pricey and starts at npc-free, so 1 and 2 steps
        // reach the two locked ones. The ASSERT below ends only this helper; the calling test goes
        // on after it fails.
        for (int i = 0; i < nexts; ++i) {
            driver.Click("NextNpcButton");
        }
        driver.Click("UnlockButton");
        ASSERT_TRUE(IsShown("RequirementsPanel"));
    }

    int unlockedEvents = 0;
};

// In the order PopUpTexts returns the labels: title, message, then the two button captions.
const std::vector<std::string> BackendError{"Unlock failed", "Something went wrong. Please try again.",
                                            "Try again", "Close"};

TEST_F(RequirementsComponentTest, AnUnaffordableCompanionShowsTheUnlockErrorWithoutACall) {
    // npc-pricey costs 1000 coins against the 120 held, so the attempt must end before any request
    // is sent.
    OpenPanel(2);
    driver.Click("UnlockNpcButton");
    EXPECT_EQ(UnlockRequests(), 0u);
    EXPECT_FALSE(IsShown("RequirementsPanel"));
    EXPECT_FALSE(Panel().IsWaitingForResponse());
    const std::vector<std::string> texts = PopUpTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "Not enough coins or diamonds");
    EXPECT_FALSE(driver.Get("TryAgainButton").IsActiveInHierarchy()) << "no retry";
    EXPECT_EQ(Currency.CoinsCount(), 120);
}

TEST_F(RequirementsComponentTest, ARefusalShowsTheBackendErrorWhoseRetryUnlocksAnew) {
    OpenPanel(1);
    // The call itself succeeds but the answer says the unlock did not, which is what leads to the
    // pop-up with a retry.
    Http.EnqueueFor(UnlockUrl(), Unlocked(false));
    driver.Click("UnlockNpcButton");
    Loop.StepFrames(2);
    EXPECT_EQ(PopUpTexts(), BackendError);
    EXPECT_FALSE(IsShown("RequirementsPanel"));
    EXPECT_EQ(Currency.CoinsCount(), 120) << "nothing changes";
    EXPECT_FALSE(UnlockedIds.IsUnlocked("item_paid"));

    // The retry needs a reply of its own. It sends a second request, takes the price once (120 -
    // 100 = 20) and raises one event.
    Http.EnqueueFor(UnlockUrl(), Unlocked(true));
    driver.Click("TryAgainButton");
    Loop.StepFrames(2);
    EXPECT_EQ(UnlockRequests(), 2u);
    EXPECT_TRUE(UnlockedIds.IsUnlocked("item_paid"));
    EXPECT_EQ(Currency.CoinsCount(), 20);
    EXPECT_EQ(unlockedEvents, 1);
    EXPECT_THAT(PopUpTexts(), IsEmpty());
}

TEST_F(RequirementsComponentTest, AFailedCallIsLoggedWithoutPopUpAndThePanelCloses) {
    OpenPanel(1);
    Http.EnqueueFor(UnlockUrl(), FakeHttpReply::TransportFailure("offline"));
    engine::ScopedLogCapture capture;
    std::vector<std::string> unobserved;
    // The handler is global and refers to the local list, so it has to be reset before the test
    // ends. The exception reaches it because nothing awaits the unlock started by the click.
    engine::SetUnobservedExceptionHandler([&](std::exception_ptr) { unobserved.push_back("failure"); });
    driver.Click("UnlockNpcButton");
    Loop.StepFrames(2);
    engine::SetUnobservedExceptionHandler(nullptr);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "The companion unlock did not end"));
    EXPECT_THAT(unobserved, ElementsAre("failure")) << "the failure propagates";
    EXPECT_THAT(PopUpTexts(), IsEmpty());
    EXPECT_FALSE(IsShown("RequirementsPanel"));
    EXPECT_FALSE(Panel().IsWaitingForResponse());
    EXPECT_EQ(Currency.CoinsCount(), 120);
}

TEST_F(RequirementsComponentTest, ATimedOutUnlockStaysInFlightUntilItsCallEndsAndIsPaidOnce) {
    OpenPanel(1);
    // Holds the reply back so that the test decides when the call ends, even after the panel has
    // given up waiting.
    auto held = Http.HoldFor(UnlockUrl());
    engine::ScopedLogCapture capture;
    std::vector<std::string> unobserved;
    engine::SetUnobservedExceptionHandler(
        [&](std::exception_ptr error) { unobserved.push_back(engine::DescribeException(error)); });
    driver.Click("UnlockNpcButton");
    EXPECT_TRUE(IsShown("WaitingForResponse"));
    // The limit lies between the two checks: after 29.5 seconds the panel still waits, after 30.5
    // it has closed.
    Loop.StepSeconds(29.5);
    EXPECT_TRUE(IsShown("RequirementsPanel")) << "waiting";
    Loop.StepSeconds(1.0);
    EXPECT_FALSE(IsShown("RequirementsPanel")) << "the limit closes the panel";
    EXPECT_FALSE(IsShown("WaitingForResponse"));
    EXPECT_THAT(PopUpTexts(), IsEmpty());
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "The companion unlock did not end"));
    EXPECT_EQ(unobserved.size(), 1u);
    // Closing the panel does not clear this flag. It follows the call, not the display, and so
    // blocks a second request that could charge the player twice.
    EXPECT_TRUE(Panel().IsWaitingForResponse()) << "the call still runs";

    // A second tap while the first call runs sends nothing.
    driver.Click("UnlockButton");
    driver.Click("UnlockNpcButton");
    Loop.StepFrames(2);
    EXPECT_EQ(UnlockRequests(), 1u);

    // The first call then succeeds: one deduction, the companion owned and shown as available.
    held.Release(200, R"({"UnlockSuccessful":true})");
    Loop.StepFrames(2);
    engine::SetUnobservedExceptionHandler(nullptr);
    EXPECT_FALSE(Panel().IsWaitingForResponse());
    EXPECT_TRUE(UnlockedIds.IsUnlocked("item_paid"));
    EXPECT_EQ(Currency.CoinsCount(), 20);
    EXPECT_EQ(Currency.DiamondsCount(), 0);
    EXPECT_EQ(unlockedEvents, 1);
    // The view must switch to available on the late success too, though the panel that started the
    // unlock had already timed out.
    EXPECT_EQ(Text("SelectLabel"), "Select Name of item_paid");

    // Now the next unlock may go: the backend answers an owned companion with success, charging nothing.
    Http.EnqueueFor(UnlockUrl(), Unlocked(true));
    // Entry 1 is item_paid. It is now owned and its unlock button no longer on offer, so the panel
    // is filled directly to send another request.
    Panel().Initialize(View().Entries()[1].Data);
    driver.Click("UnlockNpcButton");
    Loop.StepFrames(2);
    EXPECT_EQ(UnlockRequests(), 2u);
    EXPECT_EQ(Currency.CoinsCount(), 20);
}

TEST_F(RequirementsComponentTest, RowsAreRebuiltForEachCompanionAndRemovedWithThePanel) {
    OpenPanel(1);
    EXPECT_EQ(Panel().Rows().size(), 2u);
    driver.Click("ClosePanelButton");
    // One frame passes before the rows are checked, and the search by name shows that the slot
    // objects are gone, not just the list entries.
    Loop.Step();
    EXPECT_TRUE(Panel().Rows().empty());
    EXPECT_EQ(driver.Find(scene::RequirementsSlotTemplateName), nullptr);
    driver.Click("NextNpcButton");
    driver.Click("UnlockButton");
    // npc-pricey has one price and npc-paid two, so a count of 1 shows that no rows were carried
    // over.
    EXPECT_EQ(Panel().Rows().size(), 1u);
}

} // namespace
