/*
 * Checks the rewards view as a player sees it: slot states, counters, reward lines, balances and
 * pop-ups, with the backend's replies scripted. A test loads a player with Start, shows a page
 * with Open, presses a slot and steps frames until the reply has been handled. The view grants a
 * reward before the backend answers, so the balance is compared during the call and again after
 * acceptance, refusal or failure. Replies are queued or held before the press that needs them, and
 * a new player state is seen after Fetch followed by Reopen.
 */
#include "engine/platform/Platform.h"
#include "engine/testing/UiDriver.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/Rewards/BaseRewardSlot.h"
#include "game/Rewards/ClaimRewardService.h"
#include "game/UI/Common/ErrorPopUpHandler.h"
#include "game/UIControl/UiControlServices.h"
#include "scene/Currency/CurrencyOverlayTemplate.h"
#include "scene/Rewards/RewardsTemplates.h"
#include "scene/UiFrameTemplates.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/GameBindingsTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

using engine::net::FakeHttpReply;
using game::RewardState;

namespace {

const std::filesystem::path ContentRoot = std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content";
constexpr const char* Backend = "https://backend.test/";
constexpr const char* DailyPage = "UiRoot/RewardsView/Panel/DailyPage";
constexpr const char* LevelsPage = "UiRoot/RewardsView/Panel/LevelsPage/Viewport/Content";
constexpr const char* CoinsText = "UiRoot/CurrencyOverlay/SafeArea/Bar/Coins/Count";

// Both shop categories rotated until far ahead, so the shop asks for no rotation.
constexpr const char* ShopRotations =
    R"({"ShopRefreshTime":{"Cosmetics":{"NextRefreshDateTimeUtc":"2099-01-01T00:00:00Z","CurrentCatalogue":[]},)"
    R"("Decorations":{"NextRefreshDateTimeUtc":"2099-01-01T00:00:00Z","CurrentCatalogue":[]}}})";

// The slot is the place in the week on display, 1 to 7, and not the day number: in the second week
// Day(1) shows Day 8.
std::string Day(int slot) {
    return std::string(DailyPage) + "/Day" + std::to_string(slot);
}
std::string Level(int level) {
    return std::string(LevelsPage) + "/Level" + std::to_string(level);
}

// A player with 100 coins and 3 diamonds and this daily record (JSON, or null); npc-a has these points and
// level rewards claimed, npc-b 40 points and none; `selected` is chosen.
std::string PlayerData(const std::string& dailyRewards, int experiencePoints = 0, int levelRewardsClaimed = 0,
                       const std::string& selected = "npc-a") {
    // The daily record is pasted in as raw JSON, so the caller passes either the bare word null or
    // a whole object such as Started returns; selected is put in quotes here.
    return R"({"CurrencyData":{"Coins":100,"Diamonds":3},"ShopRefreshData":)" + std::string(ShopRotations) +
           R"(,"DailyRewards":)" + dailyRewards +
           R"(,"NpcData":{"Collection":{"npc-a":{"ExperiencePoints":)" + std::to_string(experiencePoints) +
           R"(,"RewardsClaimed":)" + std::to_string(levelRewardsClaimed) +
           R"(},"npc-b":{"ExperiencePoints":40,"RewardsClaimed":0}},"SelectedNpcId":")" + selected + R"("}})";
}

// The rewards view of the game's scene templates with the repository's reward content, displayed by the UI
// frame over the game's bindings, with the balances overlay. The backend is scripted.
class RewardsViewTest : public testsupport::GameBindingsTest {
protected:
    // Templates, overlays and the scene are put in place here, while the container is left for
    // Start or the test to run, so that it finds them all.
    RewardsViewTest() {
        auth.SignIn("user-1", "token-1");
        auto& registry = sceneReferences.scene.Templates();
        scene::RegisterUiFrameTemplates(registry);
        scene::RegisterCurrencyOverlayTemplate(registry);
        scene::RegisterRewardsTemplates(registry, scene::LoadRewardContent(ContentRoot));
        sceneReferences.uiObjectProvider->SetUiObjects({scene::RewardsUiObjectTemplate()});
        for (const auto& overlay : scene::UiFrameOverlayTemplates()) {
            sceneReferences.uiObjectProvider->AddUiOverlayObject(overlay);
        }
        sceneReferences.uiObjectProvider->AddUiOverlayObject(scene::CurrencyOverlayObjectTemplate());
        container.SetScene(&sceneReferences.scene);
        http.EnqueueFor(std::string(Backend) + "get-shop-catalogue",
                        FakeHttpReply::Status(200, R"({"Items":[]})"));
    }

    // Runs the container and fetches the player's data.
    void Start(const std::string& playerData) {
        Run();
        Fetch(playerData);
    }
    // Queues both replies before the step starts, since it asks for the remote configuration and
    // the player data. It may be called again within a test to bring in another state of the
    // player; a page already open is then displayed again with Reopen to show it.
    void Fetch(const std::string& playerData) {
        http.EnqueueFor(std::string(Backend) + "get-remote-configs-v3", FakeHttpReply::Status(200, "{}"));
        http.EnqueueFor(std::string(Backend) + "get-user-init-data-v10",
                        FakeHttpReply::Status(200, playerData));
        engine::Task<void> fetch =
            container.ResolveAll<game::IInitializePostAuthentication>().back()->Initialize();
        testsupport::StepUntilDone(loop, fetch);
        ASSERT_TRUE(fetch.IsCompletedSuccessfully());
    }
    void Open(const char* page) {
        container.Resolve<game::UiControlServices>()->DisplayRootUi({game::UiElementType::Rewards, page});
        loop.Step();
    }
    // The view is displayed again after another, so its pages start again.
    void Reopen(const char* page) {
        // On the first display there is no view to hide yet, and this is then the same as Open.
        if (engine::scene::GameObject* view = ui.Find("UiRoot/RewardsView")) {
            view->SetActive(false);
        }
        Open(page);
    }

    game::BaseRewardSlot& Slot(const std::string& path) {
        return ui.GetComponent<game::BaseRewardSlot>(path);
    }
    RewardState State(const std::string& path) { return Slot(path).GetState(); }
    std::vector<RewardState> States(std::string (*slot)(int), int first, int last) {
        std::vector<RewardState> states;
        for (int i = first; i <= last; ++i) {
            states.push_back(State(slot(i)));
        }
        return states;
    }
    std::string Text(const std::string& path) { return ui.GetComponent<engine::ui::Label>(path).GetText(); }
    // The slot's reward lines as "amount sprite", in order.
    std::vector<std::string> Lines(const std::string& slot) {
        std::vector<std::string> lines;
        for (const auto& display : Slot(slot).GetRewardDisplays()) {
            auto& object = display->GetGameObject();
            auto* icon = object.FindChild("Icon")->GetComponent<engine::ui::Image>();
            lines.push_back(object.FindChild("Amount")->GetComponent<engine::ui::Label>()->GetText() + " " +
                            (icon->GetSprite() ? icon->GetSprite()->Name : "none"));
        }
        return lines;
    }
    // Goes through the button, as a player does. Tests that call Claim on the slot itself skip the
    // button to check the slot's own guard.
    void Press(const std::string& slot) { ui.Click(slot + "/UnlockedOverlay/ClaimButton"); }
    // The path must name an existing object; a hidden one is found and gives false.
    bool Shows(const std::string& path) { return ui.Find(path)->IsActiveInHierarchy(); }
    std::vector<game::ErrorPopUpHandler*> PopUps() {
        return ui.Get("UiRoot/RewardsView").GetComponentsInChildren<game::ErrorPopUpHandler>();
    }
    // Counts requests sent, whatever became of them: a refused claim and its retry make two.
    std::size_t Calls(const std::string& function) {
        std::size_t count = 0;
        for (const auto& request : http.Requests()) {
            count += request.Url == Backend + function ? 1 : 0;
        }
        return count;
    }
    game::CurrencyDataProvider& Currency() { return *container.Resolve<game::CurrencyDataProvider>(); }
    // The start date `hours` before now.
    std::string Started(double hours, int claimed) {
        // With 10 days (240 hours) and 6 claimed, days up to 10 are open and day 7 is the
        // claimable one; with 30 hours day 2 is still locked, as it opens at 48.
        return R"({"StartDateTimeUtc":")" + loop.Time().UtcNow().AddHours(-hours).ToIso8601() +
               R"(","RewardsClaimed":)" + std::to_string(claimed) + "}";
    }

    engine::platform::Platform platform;
    engine::testing::UiDriver ui{sceneReferences.scene};
};

TEST_F(RewardsViewTest, ANewPlayersWeekOpensDayOneWithTheFirstWeeksRewards) {
    // A null daily record has no start date, so day 1 can be claimed and the rest of the week is
    // locked.
    Start(PlayerData("null"));
    Open("Daily");
    EXPECT_TRUE(Shows(DailyPage));
    EXPECT_FALSE(Shows(LevelsPage));
    EXPECT_THAT(States(&Day, 1, 7),
                ::testing::ElementsAre(RewardState::UnlockedClaimable, RewardState::Locked,
                                       RewardState::Locked, RewardState::Locked, RewardState::Locked,
                                       RewardState::Locked, RewardState::Locked));
    EXPECT_EQ(Text(Day(1) + "/Counter"), "Day 1");
    EXPECT_EQ(Text(Day(7) + "/Counter"), "Day 7");
    EXPECT_THAT(Lines(Day(1)), ::testing::ElementsAre("50 icon_coin"));
    EXPECT_THAT(Lines(Day(7)), ::testing::ElementsAre("250 icon_coin", "5 icon_diamond"));
    EXPECT_TRUE(Shows(Day(1) + "/UnlockedOverlay/ClaimButton"));
    EXPECT_EQ(ui.WhyNotClickable(Day(1) + "/UnlockedOverlay/ClaimButton"), "");
    EXPECT_TRUE(Shows(Day(2) + "/LockedOverlay"));
    EXPECT_FALSE(Shows(Day(2) + "/UnlockedOverlay"));
    EXPECT_FALSE(Shows(Day(1) + "/Loading"));
    EXPECT_EQ(ui.GetComponent<engine::ui::Label>("UiRoot/RewardsView/Panel/DailyTab/Label").GetColor(),
              glm::vec4(1.0f));
}

TEST_F(RewardsViewTest, TheWeekOfTheClaimedCountTakesItsCollectionAndTheCollectionsRepeat) {
    struct Case {
        int Claimed;
        const char* FirstDay;
        const char* FirstReward;
    };
    // Two sample weeks: days 1-7 the first, 8-14 the second, 15-21 the first again.
    Run();
    // The claimed count divided by 7, rounded down, gives the week: 3 gives week 0 from day 1, 7
    // gives week 1 from day 8, 15 gives week 2 from day 15 and 23 gives week 3 from day 22. The
    // remainder of the week by 2 picks the sample, so weeks 0 and 2 start with 50 coins and weeks
    // 1 and 3 with 75.
    for (const Case& c : {Case{3, "Day 1", "50 icon_coin"}, Case{7, "Day 8", "75 icon_coin"},
                          Case{15, "Day 15", "50 icon_coin"}, Case{23, "Day 22", "75 icon_coin"}}) {
        // The start lies 40 days back, so the days shown here, up to day 28, are open and the
        // claimed count alone decides the week.
        Fetch(PlayerData(Started(24.0 * 40, c.Claimed)));
        Reopen("Daily");
        EXPECT_EQ(Text(Day(1) + "/Counter"), c.FirstDay) << c.Claimed;
        EXPECT_THAT(Lines(Day(1)), ::testing::ElementsAre(c.FirstReward)) << c.Claimed;
    }
}

TEST_F(RewardsViewTest, AcceptedClaimGrantsAtOnceAndTheLastDayOfTheWeekTurnsThePage) {
    Start(PlayerData(Started(24.0 * 10, 6)));
    Open("Daily");
    EXPECT_EQ(State(Day(7)), RewardState::UnlockedClaimable);
    EXPECT_EQ(Text(CoinsText), "100");

    // Holding the answer lets the test see the slot during the call: locked and loading, with the
    // grant of 250 coins and 5 diamonds already added to 100 and 3.
    auto hold = http.HoldFor(std::string(Backend) + "daily-rewards-v2");
    Press(Day(7));
    EXPECT_EQ(State(Day(7)), RewardState::Locked);
    EXPECT_TRUE(Shows(Day(7) + "/Loading"));
    EXPECT_EQ(Currency().CoinsCount(), 350) << "granted before the answer";
    EXPECT_EQ(Currency().DiamondsCount(), 8);
    hold.Release(200, "true");
    loop.StepFrames(2);

    // The count is now 7, so the page turns to days 8 to 14. Ten days have opened: slot 3 is day
    // 10 and waits behind day 8, slot 4 is day 11 and still locked.
    EXPECT_EQ(Text(CoinsText), "350");
    EXPECT_EQ(Text(Day(1) + "/Counter"), "Day 8") << "the next week at once";
    EXPECT_THAT(Lines(Day(1)), ::testing::ElementsAre("75 icon_coin"));
    EXPECT_EQ(State(Day(1)), RewardState::UnlockedClaimable) << "day 8 of a start 10 days ago";
    EXPECT_EQ(State(Day(3)), RewardState::UnlockedNotClaimable);
    EXPECT_EQ(State(Day(4)), RewardState::Locked) << "day 11";
    EXPECT_FALSE(Shows(Day(7) + "/Loading"));
    EXPECT_TRUE(PopUps().empty());
}

TEST_F(RewardsViewTest, ARefusedClaimTakesTheGrantBackAndTryAgainClaimsOnce) {
    Start(PlayerData("null"));
    Open("Daily");
    auto hold = http.HoldFor(std::string(Backend) + "daily-rewards-v2");
    Press(Day(1));
    EXPECT_EQ(Currency().CoinsCount(), 150);
    // Spending during the call shows how the grant is undone: 100 + 50 - 20 = 130, and the refusal
    // subtracts the 50 again to give 80. Restoring the balance from before the claim would give
    // 100 and lose the spending.
    ASSERT_TRUE(Currency().TryDeductCurrencyLocal(game::CurrencyType::Coins, 20, false)) << "spent meanwhile";
    hold.Release(200, "false");
    loop.StepFrames(2);

    EXPECT_EQ(Currency().CoinsCount(), 80) << "100, less the 20 spent";
    EXPECT_EQ(State(Day(1)), RewardState::UnlockedClaimable);
    EXPECT_FALSE(Shows(Day(1) + "/Loading"));
    ASSERT_EQ(PopUps().size(), 1u);
    const std::string popUp = engine::testing::UiDriver::PathOf(PopUps()[0]->GetGameObject());
    EXPECT_THAT(ui.VisibleTexts(),
                ::testing::IsSupersetOf(
                    {"Something went wrong", "Your reward could not be claimed. Please try again."}));

    http.EnqueueFor(std::string(Backend) + "daily-rewards-v2", FakeHttpReply::Status(200, "true"));
    // Trying again grants the 50 anew, 80 + 50 = 130, and closes the pop-up.
    ui.Click(popUp + "/Panel/TryAgainButton");
    loop.StepFrames(3);
    EXPECT_EQ(Calls("daily-rewards-v2"), 2u);
    EXPECT_EQ(Currency().CoinsCount(), 130);
    EXPECT_EQ(State(Day(1)), RewardState::Claimed);
    EXPECT_TRUE(PopUps().empty());
}

// A transport failure is answered as a refusal: the grant comes back, so a retry cannot grant twice.
TEST_F(RewardsViewTest, AClaimWhoseCallFailsTakesTheGrantBackAndOffersTryAgain) {
    Start(PlayerData("null"));
    Open("Daily");
    http.EnqueueFor(std::string(Backend) + "daily-rewards-v2",
                    FakeHttpReply::TransportFailure("connection reset"));
    Press(Day(1));
    loop.StepFrames(2);

    // The call brought no answer at all, yet the 50 coins are gone again before the retry;
    // otherwise the retry would end at 200 instead of 150.
    EXPECT_EQ(Currency().CoinsCount(), 100);
    EXPECT_EQ(Text(CoinsText), "100");
    EXPECT_EQ(State(Day(1)), RewardState::UnlockedClaimable);
    EXPECT_FALSE(Shows(Day(1) + "/Loading"));
    ASSERT_EQ(PopUps().size(), 1u);

    http.EnqueueFor(std::string(Backend) + "daily-rewards-v2", FakeHttpReply::Status(200, "true"));
    ui.Click(engine::testing::UiDriver::PathOf(PopUps()[0]->GetGameObject()) + "/Panel/TryAgainButton");
    loop.StepFrames(3);
    EXPECT_EQ(Currency().CoinsCount(), 150) << "granted once";
    EXPECT_EQ(State(Day(1)), RewardState::Claimed);
}

// Leaving the screen and coming back while the claim's call runs shows the slot as it was left, so the
// claim cannot be granted and sent a second time.
TEST_F(RewardsViewTest, AClaimStillRunningWhenThePageOpensAgainKeepsTheSlotLocked) {
    Start(PlayerData("null"));
    Open("Daily");
    auto hold = http.HoldFor(std::string(Backend) + "daily-rewards-v2");
    Press(Day(1));
    // Displaying the page again sets up its slots afresh. Without a memory of the running claim,
    // day 1 would look claimable, as the claimed count is still 0.
    Reopen("Daily");

    EXPECT_EQ(State(Day(1)), RewardState::Locked);
    EXPECT_TRUE(Shows(Day(1) + "/Loading"));
    EXPECT_FALSE(Shows(Day(1) + "/UnlockedOverlay"));
    // The overlay with the button is hidden, so the claim is called on the slot directly, which
    // must ignore it.
    Slot(Day(1)).Claim();
    EXPECT_EQ(Currency().CoinsCount(), 150) << "granted once";
    hold.Release(200, "true");
    loop.StepFrames(2);

    EXPECT_EQ(Calls("daily-rewards-v2"), 1u);
    EXPECT_EQ(State(Day(1)), RewardState::Claimed);
    EXPECT_FALSE(Shows(Day(1) + "/Loading"));
    EXPECT_TRUE(PopUps().empty());
}

TEST_F(RewardsViewTest, SlotsThatAreNotClaimableIgnoreTheClaim) {
    // Day 2 opens at 48 hours and only 30 have passed. 18 points reach level 3 and 1 reward is
    // claimed, so level 2 comes first and level 3 has to wait.
    Start(PlayerData(Started(30, 1), 18, 1));
    Open("Daily");
    ASSERT_EQ(State(Day(1)), RewardState::Claimed);
    ASSERT_EQ(State(Day(2)), RewardState::Locked);
    Slot(Day(1)).Claim();
    Slot(Day(2)).Claim();
    // Gives a call sent by mistake the frames to go out before the count is taken.
    loop.StepFrames(2);
    EXPECT_EQ(Calls("daily-rewards-v2"), 0u);
    EXPECT_EQ(Currency().CoinsCount(), 100);

    ui.Click("UiRoot/RewardsView/Panel/LevelsTab");
    ASSERT_EQ(State(Level(3)), RewardState::UnlockedNotClaimable);
    EXPECT_NE(ui.WhyNotClickable(Level(3) + "/UnlockedOverlay/ClaimButton"), "");
    Slot(Level(3)).Claim();
    loop.StepFrames(2);
    EXPECT_EQ(Calls("set-level-rewards-v4"), 0u);
}

TEST_F(RewardsViewTest, TheLevelPageShowsTheSelectedCompanionsLevelsAndOpensTheNextAfterAClaim) {
    Start(PlayerData("null", 18, 1)); // level 3, one reward claimed
    Open("Levels");
    EXPECT_TRUE(Shows(LevelsPage));
    EXPECT_FALSE(Shows(DailyPage));
    EXPECT_EQ(ui.GetComponent<engine::ui::Label>("UiRoot/RewardsView/Panel/LevelsTab/Label").GetColor(),
              glm::vec4(1.0f));
    EXPECT_NE(ui.GetComponent<engine::ui::Label>("UiRoot/RewardsView/Panel/DailyTab/Label").GetColor(),
              glm::vec4(1.0f));
    EXPECT_THAT(States(&Level, 1, 5),
                ::testing::ElementsAre(RewardState::Claimed, RewardState::UnlockedClaimable,
                                       RewardState::UnlockedNotClaimable, RewardState::Locked,
                                       RewardState::Locked));
    EXPECT_EQ(Text(Level(10) + "/Counter"), "Level 10");
    EXPECT_THAT(Lines(Level(3)), ::testing::ElementsAre("200 icon_coin", "2 icon_diamond"));
    EXPECT_FALSE(Shows(Level(1) + "/UnlockedGlow"));
    EXPECT_TRUE(Shows(Level(2) + "/UnlockedGlow"));
    EXPECT_TRUE(Shows(Level(3) + "/UnlockedGlow"));
    EXPECT_FALSE(Shows(Level(4) + "/UnlockedGlow"));

    int answers = 0;
    container.Resolve<game::ClaimRewardService>()->LevelRewardClaimedEvent().Subscribe(
        [&](auto*, const engine::EmptyArgs&) { ++answers; });
    // An accepted level claim makes two requests, the claim and then the save of the companion
    // records, so both need a reply. That is also why the claim's body is found second from the
    // end.
    http.EnqueueFor(std::string(Backend) + "set-level-rewards-v4", FakeHttpReply::Status(200, "true"));
    http.EnqueueFor(std::string(Backend) + "set-npc-data", FakeHttpReply::Status(200));
    Press(Level(2));
    loop.StepFrames(3);
    EXPECT_EQ(State(Level(2)), RewardState::Claimed);
    EXPECT_EQ(State(Level(3)), RewardState::UnlockedClaimable) << "without opening the page again";
    EXPECT_EQ(Currency().CoinsCount(), 250);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(http.Requests()[http.Requests().size() - 2].Body, "npc-a");

    // Level 3 offers 200 coins and 2 diamonds; after the refusal the balances are back at 250 and
    // 3.
    http.EnqueueFor(std::string(Backend) + "set-level-rewards-v4", FakeHttpReply::Status(200, "false"));
    Press(Level(3));
    loop.StepFrames(3);
    EXPECT_EQ(answers, 2) << "a refusal is an answer";
    EXPECT_EQ(Currency().CoinsCount(), 250);
    EXPECT_EQ(Currency().DiamondsCount(), 3);

    // Closes the pop-up of the refusal before the slot is pressed again.
    PopUps()[0]->OnClose();
    http.EnqueueFor(std::string(Backend) + "set-level-rewards-v4",
                    FakeHttpReply::TransportFailure("timed out"));
    Press(Level(3));
    loop.StepFrames(3);
    EXPECT_EQ(answers, 2) << "a failed call is none";
    EXPECT_EQ(Currency().CoinsCount(), 250);
    EXPECT_EQ(State(Level(3)), RewardState::UnlockedClaimable);

    // Another companion's levels after switching and opening the page again.
    Fetch(PlayerData("null", 18, 2, "npc-b"));
    ASSERT_EQ(container.Resolve<game::NpcSelectionServices>()->GetSelectedNpcId(), "npc-b");
    Reopen("Levels");
    EXPECT_THAT(States(&Level, 1, 6),
                ::testing::ElementsAre(RewardState::UnlockedClaimable, RewardState::UnlockedNotClaimable,
                                       RewardState::UnlockedNotClaimable, RewardState::UnlockedNotClaimable,
                                       RewardState::UnlockedNotClaimable,
                                       RewardState::Locked)); // 40: level 5
}

TEST_F(RewardsViewTest, RewardLinesAreBuiltAgainOnlyForAnotherRewardSet) {
    Start(PlayerData("null"));
    Open("Daily");
    game::BaseRewardSlot& slot = Slot(Day(7));
    // A copy of the list, so that the comparison below is with the old line objects: equal
    // pointers mean that they were kept and not rebuilt.
    const auto lines = slot.GetRewardDisplays();
    ASSERT_EQ(lines.size(), 2u);
    game::IconDatabase icons{"coin", "diamond"};
    slot.Initialize(7, slot.GetRewardModels(), icons, RewardState::Locked);
    EXPECT_EQ(slot.GetRewardDisplays()[0].Get(), lines[0].Get());
    EXPECT_EQ(slot.GetRewardDisplays()[1].Get(), lines[1].Get());

    // The amount and the number of lines differ now, so the lines are rebuilt with the icons given
    // here, which name the sprite diamond and not icon_diamond. The child count catches an old
    // line that left the list but stayed in the scene.
    slot.Initialize(7, game::RewardModels{{{3, game::RewardType::Diamonds}}}, icons, RewardState::Locked);
    loop.Step();
    EXPECT_THAT(Lines(Day(7)), ::testing::ElementsAre("3 diamond"));
    EXPECT_EQ(ui.Get(Day(7) + "/Rewards").GetChildCount(), 1u);
}

} // namespace
