/*
 * Checks when the new-character pop-up appears and where its buttons lead. The chat is shown while
 * diamonds change locally, and the balance at the last fetch decides whether a later rise to
 * twenty or more may invite. An invitation is used up once shown, until another fetch arrives.
 */
#include "game/UIControl/UiControlServices.h"
#include "game/UIControl/UiOverlayObjectView.h"
#include "tests/game/UI/NpcSelection/NpcSelectSceneTest.h"

#include <gtest/gtest.h>

using namespace npcselecttest;

namespace {

// The listener of the game (eager) and its overlay over the selection scene; the chat shows.
class NewCharacterPopupTest : public NpcSelectSceneTest {
protected:
    // The starting balance is part of the fetched data, so it sets the state the listener begins
    // with; later changes are made locally.
    void LoadWithDiamonds(int diamonds) {
        const std::string player = R"({"IsOnboardingComplete":true,"CurrencyData":{"Coins":0,"Diamonds":)" +
                                   std::to_string(diamonds) +
                                   R"(},"InventoryData":{"ItemCounts":{"item_free":1}},)"
                                   R"("NpcData":{"SelectedNpcId":"npc-free"}})";
        Load(player);
        screens->ShowGameScreen(game::GameScreenFactory::Create("AiNpcChatGameScreen"));
    }
    bool PopUpShown() const {
        const engine::scene::GameObject* popUp = driver.Find(scene::NewCharacterPopupTemplateName);
        return popUp && popUp->IsActiveInHierarchy();
    }
    // Changes the diamonds by `offset` locally: whether the overlay, hidden before, shows now.
    bool ShowsAfter(int offset) {
        // True only for a change from hidden to shown. A pop-up that was already open gives false,
        // so it has to be closed before the next check means anything.
        const bool before = PopUpShown();
        if (offset >= 0) {
            Currency.TryAddCurrencyLocal(game::CurrencyType::Diamonds, offset);
        } else {
            Currency.TryDeductCurrencyLocal(game::CurrencyType::Diamonds, -offset, true);
        }
        Loop.Step();
        return !before && PopUpShown();
    }
};

TEST_F(NewCharacterPopupTest, ABalanceCrossingTwentyAfterTheFetchInvitesOncePerRun) {
    // The balance runs 15, 19, 25, 30, 10, 30. Only the step to 25 invites; the second rise past
    // 20 comes after the invitation was used.
    LoadWithDiamonds(15);
    EXPECT_FALSE(ShowsAfter(4)) << "19";
    EXPECT_TRUE(ShowsAfter(6)) << "25";
    driver.Click("LaterButton");
    Loop.Step();
    EXPECT_FALSE(PopUpShown());
    EXPECT_FALSE(ShowsAfter(5));
    EXPECT_FALSE(ShowsAfter(-20)) << "below 20";
    EXPECT_FALSE(ShowsAfter(20)) << "and above again: not again";

    // A later fetch (another sign-in) evaluates the flag again.
    Fetch(R"({"CurrencyData":{"Diamonds":3}})");
    // The fetch sets 3 diamonds, so adding 30 gives 33 and crosses twenty anew.
    EXPECT_TRUE(ShowsAfter(30));
}

TEST_F(NewCharacterPopupTest, APlayerHoldingTwentyWhenTheDataArrivesIsNotInvited) {
    // Exactly 20 counts as already there: neither 21 nor 71 is a crossing.
    LoadWithDiamonds(20);
    EXPECT_FALSE(ShowsAfter(1));
    EXPECT_FALSE(ShowsAfter(50));
}

TEST_F(NewCharacterPopupTest, UnlockOpensTheSelectionWithoutSkipAndHidesTheOverlay) {
    LoadWithDiamonds(0);
    ASSERT_TRUE(ShowsAfter(25));
    // The player owns the selected npc-free, so a selection opened with skipping allowed would
    // pass straight on to the chat.
    driver.Click("MeetNewFriendButton");
    Loop.Step();
    EXPECT_FALSE(PopUpShown());
    EXPECT_EQ(ActiveKind(), "NpcSelectGameScreen") << "not skipped although the selected companion is owned";
    EXPECT_EQ(View().Entries()[static_cast<std::size_t>(View().CurrentIndex())].Definition->NpcId, Free)
        << "starts at the selected companion";
}

} // namespace
