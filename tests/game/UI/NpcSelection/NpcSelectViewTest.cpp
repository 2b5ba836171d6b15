/*
 * Checks the companion selection screen from the player's side: browsing, the shown name and
 * traits, Continue, Back and a paid unlock. Each test loads one of three player states, opens the
 * screen, clicks buttons by name and compares labels, the shared selection, the request sent and
 * the screen that follows. Replies are queued before the click that sends the request, and the
 * frame loop is stepped where a result arrives later. What Continue does depends on the player
 * state: a new player unlocks for free, a returning one moves on without a request.
 */
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "game/Screens/NpcSelectGameScreen.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UI/NpcSelection/NpcAttributeView.h"
#include "game/UI/NpcSelection/NpcPersonalityInfoView.h"
#include "game/UI/NpcSelection/RequirementsSlot.h"
#include "tests/game/UI/NpcSelection/NpcSelectSceneTest.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace npcselecttest;
using ::testing::ElementsAre;

namespace {

// Has no inventory, no selected companion and no finished onboarding, which is what makes this
// player new. The balance would cover npc-paid, so a disabled unlock button cannot be put down to
// a lack of money.
constexpr const char* NewPlayer = R"({"CurrencyData":{"Coins":120,"Diamonds":5}})";
constexpr const char* NewPlayerSurveyDone = R"({"IsOnboardingComplete":true})";
// Owns npc-free (selected) and may buy npc-paid.
constexpr const char* ReturningPlayer =
    R"({"IsOnboardingComplete":true,"CurrencyData":{"Coins":120,"Diamonds":5},)"
    R"("InventoryData":{"ItemCounts":{"item_free":1}},"NpcData":{"SelectedNpcId":"npc-free"}})";

class NpcSelectViewTest : public NpcSelectSceneTest {
protected:
    // With canSkip true, a player who owns the selected companion is taken past the screen; false
    // keeps the screen open for browsing.
    void Open(bool canSkip = false) { screens->ShowGameScreen<game::NpcSelectGameScreen>(canSkip); }

    // The browsed companion as the view shows it: "<label> | <group>".
    std::string Shown() const {
        // The two groups stand for owned or free versus locked. "nothing" means neither is
        // visible, which shows up in a failed comparison as a view that was not filled.
        if (IsShown("UnlockedGroup")) {
            return Text("SelectLabel") + " | available";
        }
        if (IsShown("LockedGroup")) {
            return Text("UnlockLabel") + " | locked";
        }
        return "nothing";
    }
    // Asked apart from Shown because a locked companion can be on display while its button is
    // disabled, as it is for a new player.
    bool UnlockButtonUsable() const {
        return driver.GetComponent<engine::ui::Button>("UnlockButton").IsInteractable();
    }
};

TEST_F(NpcSelectViewTest, ANewPlayerBrowsesTheAuthoredOrderThenTheRestWrappingAtBothEnds) {
    Load(NewPlayer);
    // Capturing has to start before Open, since opening builds the list and logs the companion
    // missing from the authored order.
    engine::ScopedLogCapture capture;
    Open();
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Information,
                                  "Could not find item_pricey. Appending to the end of unlockable list"));
    std::vector<std::string> listed;
    for (const auto& entry : View().Entries()) {
        listed.push_back(entry.Id.ToString() + "=" + entry.Definition->NpcId);
    }
    // The hat and the companion without definition are left out; names stay matched.
    EXPECT_THAT(listed, ElementsAre("item_free=npc-free", "item_paid=npc-paid", "item_pricey=npc-pricey"));

    EXPECT_EQ(Shown(), "Select Name of item_free | available");
    EXPECT_EQ(Selection.GetSelectedNpcId(), Free) << "the room shows it, unconfirmed";
    EXPECT_FALSE(Selection.IsNpcSelectionConfirmed());
    EXPECT_FALSE(UnlockButtonUsable()) << "a new player cannot unlock";

    // Starting at index 0 of 3, two steps forward reach 1 and 2 and the third wraps to 0; one step
    // back wraps to 2 and the next reaches 1.
    const std::vector<std::pair<const char*, std::string>> steps{
        {"NextNpcButton", "Unlock Name of item_paid | locked"},
        {"NextNpcButton", "Unlock Name of item_pricey | locked"},
        {"NextNpcButton", "Select Name of item_free | available"},
        {"PreviousNpcButton", "Unlock Name of item_pricey | locked"},
        {"PreviousNpcButton", "Unlock Name of item_paid | locked"},
    };
    // Runs parallel to steps: entry i is the companion the shared selection must hold after click
    // i, so both lists need the same length and order.
    const std::vector<const char*> browsed{Paid, Pricey, Free, Pricey, Paid};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        driver.Click(steps[i].first);
        EXPECT_EQ(Shown(), steps[i].second) << "step " << i;
        EXPECT_EQ(Selection.GetSelectedNpcId(), browsed[i]) << "every browsed companion shows in the room";
        EXPECT_FALSE(UnlockButtonUsable());
    }
}

TEST_F(NpcSelectViewTest, TheBrowsedCompanionsNameDescriptionAndKnownTraitsShow) {
    Load(NewPlayer);
    Open();
    auto& info = driver.GetComponent<game::NpcPersonalityInfoView>("PersonalityInfo");
    EXPECT_EQ(Text("NpcName"), "Name of npc-free");
    // The reply for npc-free names two traits, "Calm" and "Unknown", and only the first has art.
    // The check is an ASSERT because the next line reads element 0.
    ASSERT_EQ(info.DisplayedAttributes().size(), 1u) << "a trait without badge is not shown";
    game::NpcAttributeView* badge = info.DisplayedAttributes()[0].Get();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetGameObject().FindChild("Text")->GetComponent<engine::ui::Label>()->GetText(), "Calm");
    EXPECT_EQ(badge->GetGameObject().FindChild("Icon")->GetComponent<engine::ui::Image>()->GetSprite()->Name,
              "Icon_Calm");
    EXPECT_EQ(badge->GetGameObject()
                  .GetComponent<engine::ui::GradientEffect>()
                  ->GetGradient()
                  .GetColorKeys()
                  .size(),
              1u);

    driver.Click("NextNpcButton");
    Loop.Step();
    EXPECT_EQ(Text("NpcName"), "Name of npc-paid");
    // The trait reply for npc-paid was empty, so the badge of the previous companion has to be
    // gone.
    EXPECT_TRUE(info.DisplayedAttributes().empty());

    // Browsing left npc-paid as an unconfirmed selection. It is put back to npc-free and confirmed
    // before the fetch names npc-gone, an id with no definition, for which both texts must fall
    // back.
    ASSERT_TRUE(Selection.TrySetSelection(Free));
    Selection.ConfirmNpcSelection();
    Fetch(R"({"NpcData":{"SelectedNpcId":"npc-gone"}})");
    info.GetGameObject().SetActive(false); // a fetch raises no update: the next showing refreshes
    info.GetGameObject().SetActive(true);
    EXPECT_EQ(Text("NpcName"), game::NpcPersonalityInfoView::MissingText);
    EXPECT_EQ(Text("NpcDescription"), game::NpcPersonalityInfoView::MissingText);
}

TEST_F(NpcSelectViewTest, ANewPlayersContinueUnlocksForFreeAndGoesOnWithTheRestOfTheSurvey) {
    Load(NewPlayer);
    Open();
    Http.EnqueueFor(UnlockUrl(), Unlocked(true));
    driver.Click("ContinueButton");
    // The product id is empty because no shop item sells item_free.
    EXPECT_EQ(Http.LastRequest().Body, R"({"ProductId":"","UnlockableId":"item_free"})");
    // Checked before any frame is stepped: the next screen opens with the click, while the unlock
    // is checked two frames later.
    EXPECT_EQ(ActiveKind(), "UserOnboardingGameScreen") << "no outfit screen for a new player";
    EXPECT_TRUE(Selection.IsNpcSelectionConfirmed());
    EXPECT_EQ(Selection.GetSelectedNpcId(), Free);
    Loop.StepFrames(2);
    EXPECT_TRUE(UnlockedIds.IsUnlocked("item_free"));
    EXPECT_EQ(Currency.CoinsCount(), 120);
    EXPECT_EQ(Currency.DiamondsCount(), 5);
    // A free unlock must not be tracked as NewNpcUnlocked, unlike the paid one further down; other
    // tracking calls are allowed.
    EXPECT_TRUE(Mixpanel.Calls.empty() || std::find(Mixpanel.Calls.begin(), Mixpanel.Calls.end(),
                                                    "TrackEvent NewNpcUnlocked") == Mixpanel.Calls.end());
}

// Differs from the previous test in the finished onboarding: with no survey left, Continue leads
// to the chat.
TEST_F(NpcSelectViewTest, ANewPlayerWhoseSurveyIsDoneGoesOnToTheChat) {
    Load(NewPlayerSurveyDone);
    Open();
    Http.EnqueueFor(UnlockUrl(), Unlocked(true));
    driver.Click("ContinueButton");
    EXPECT_EQ(ActiveKind(), "AiNpcChatGameScreen");
    // Lets the queued unlock reply be handled before the scene is unloaded.
    Loop.StepFrames(2);
}

TEST_F(NpcSelectViewTest, AReturningPlayerStartsAtTheSelectedCompanionAndBackRestoresIt) {
    Load(ReturningPlayer);
    Open();
    auto* topButtons = Resolve<game::TopButtonsServices>();
    EXPECT_EQ(Shown(), "Select Name of item_free | available");
    EXPECT_TRUE(UnlockButtonUsable());
    // The back button is judged by its listeners: one subscriber means the screen offers it, none
    // means it does not.
    EXPECT_EQ(topButtons->BackButtonPressedEvent().SubscriberCount(), 1u)
        << "opened from the menu: back shows";

    driver.Click("NextNpcButton");
    EXPECT_EQ(Shown(), "Unlock Name of item_paid | locked");
    EXPECT_EQ(Selection.GetSelectedNpcId(), Paid);
    // Leaving by Back drops the browsed npc-paid and brings back the confirmed npc-free, so trying
    // out companions does not change the player's choice.
    topButtons->BackButtonPressedEvent().Raise(topButtons);
    EXPECT_EQ(ActiveKind(), "MainMenuGameScreen");
    EXPECT_EQ(Selection.GetSelectedNpcId(), Free) << "hiding without Continue undoes the browse";
    EXPECT_TRUE(Selection.IsNpcSelectionConfirmed());

    Open();
    driver.Click("ContinueButton");
    EXPECT_EQ(ActiveKind(), "NpcCustomizationGameScreen") << "a returning player goes on to the outfits";
    EXPECT_EQ(UnlockRequests(), 0u) << "nothing to unlock";

    // The same player and companion as before; only the skip flag differs, and it leads straight
    // to the chat.
    Open(true);
    EXPECT_EQ(ActiveKind(), "AiNpcChatGameScreen") << "may skip: the owned companion passes over the screen";
}

TEST_F(NpcSelectViewTest, TheFirstRunSelectionHasNoBackButton) {
    Load(NewPlayer);
    Open();
    EXPECT_EQ(Resolve<game::TopButtonsServices>()->BackButtonPressedEvent().SubscriberCount(), 0u);
}

TEST_F(NpcSelectViewTest, APaidUnlockShowsTheCompanionAsAvailableAndPlaysTheAnimation) {
    Load(ReturningPlayer);
    Open();
    driver.Click("NextNpcButton");
    driver.Click("UnlockButton");
    ASSERT_TRUE(IsShown("RequirementsPanel"));
    std::vector<std::string> rows;
    // Each row is read as its text and icon name together, so a swapped icon or a wrong row order
    // fails the comparison.
    for (const auto& row : Panel().Rows()) {
        const engine::scene::GameObject& slot = row->GetGameObject();
        rows.push_back(slot.FindChild("Text")->GetComponent<engine::ui::Label>()->GetText() + " " +
                       slot.FindChild("Icon")->GetComponent<engine::ui::Image>()->GetSprite()->Name);
    }
    EXPECT_THAT(rows, ElementsAre("100 Coins icon_coin", "5 Diamonds icon_diamond"));

    Http.EnqueueFor(UnlockUrl(), Unlocked(true));
    engine::ScopedLogCapture capture;
    driver.Click("UnlockNpcButton");
    Loop.StepFrames(2);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Information, "Npc Unlock Successful"));
    EXPECT_EQ(Http.LastRequest().Body, R"({"ProductId":"shop_paid","UnlockableId":"item_paid"})");
    EXPECT_FALSE(IsShown("RequirementsPanel"));
    EXPECT_EQ(Shown(), "Select Name of item_paid | available");
    EXPECT_EQ(Selection.GetSelectedNpcId(), Paid);
    // 120 coins less the price of 100 leaves 20, and 5 diamonds less 5 leaves 0.
    EXPECT_EQ(Currency.CoinsCount(), 20);
    EXPECT_EQ(Currency.DiamondsCount(), 0);
    EXPECT_THAT(Mixpanel.Calls, ::testing::Contains("TrackEvent NewNpcUnlocked"));

    auto& animation = driver.GetComponent<engine::ui::CanvasGroup>("PurchaseAnimation");
    EXPECT_TRUE(animation.GetGameObject().IsActiveSelf());
    // After about 0.6 seconds the fade-in must be complete, and after 1.6 more, about 2.2 in all,
    // the object must be inactive again. Changed animation times need new steps here.
    Loop.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(animation.GetAlpha(), 1.0f);
    Loop.StepSeconds(1.6);
    EXPECT_FALSE(animation.GetGameObject().IsActiveSelf()) << "faded in, held, faded out";
}

} // namespace
