/*
 * Drives gifting in the chat from the gift button to the companion's answer. The tests open the
 * chat for a player with two flowers, open the panel, pick a slot and click send, then read the
 * inventory, the requests made, the bubbles and the friendship points. Answers are queued before
 * the click, because the request goes out and is answered within the few frames stepped after it.
 * An accepted gift costs one flower, while a refused or failed one leaves the count at two.
 */
#include "engine/ui/CanvasGroup.h"
#include "game/UI/AiNpcChat/AiNpcChatGiftMessageView.h"
#include "game/UI/AiNpcChat/AiNpcGiftVoiceMessageView.h"
#include "game/UI/AiNpcChat/GiftingController.h"
#include "game/UI/Common/ErrorPopUpHandler.h"
#include "game/UI/ItemList/ItemListSlot.h"
#include "game/UI/ItemList/ItemListView.h"
#include "scene/UI/Common/ErrorPopUpTemplate.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UiFrameTemplates.h"
#include "tests/game/UI/AiNpcChat/ChatViewTestSupport.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace chatviewtest;
using namespace testsupport;
using engine::net::FakeHttpReply;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* GiftMessage = "I got you a special gift! Name of gift_flower!";

// The chat of a returning player who holds two flowers (30 coins in the shop) and no teddy.
class ChatGiftingTest : public ChatViewTest {
protected:
    ChatGiftingTest() {
        // The base fixture registers just the chat templates, and the failed gift tests look for
        // this pop-up under the chat, so its builder has to be known before a gift can fail.
        scene.Templates().Register(scene::ErrorPopUpTemplateName, &scene::BuildErrorPopUpTemplate);
    }

    // Player data and message history are in place before OpenChat builds the view. The
    // conversation id "c-1" must match the one the tests pass to ScriptReply.
    void OpenGiftingChat() {
        std::string data = ChatPlayerData();
        // Position 1 is just after the opening brace of the JSON object, and the trailing comma
        // joins the new entry to the first one already there. The player data must therefore be an
        // object with at least one entry.
        data.insert(1, R"("InventoryData":{"ItemCounts":{"gift_flower":2}},)");
        FetchWith(ChatCaringConfig, data);
        const auto thread = Histories.GetMainChatMessageHistory(NpcA);
        thread->AppendMessage(game::ChatMessageSource::Npc, "Hello again", false);
        thread->SetConversationId("c-1");
        OpenChat();
        // The controller sits on the chat object, which is null until OpenChat has run.
        gifting = chat->GetComponent<game::GiftingController>();
        Loop.StepFrames(2);
    }
    // One button both opens and closes the panel, so the result depends on the state before the
    // call.
    void TogglePanel() {
        ui.Click("AiNpcChatView/GiftButton");
        Loop.StepFrames(3);
    }
    engine::scene::GameObject& Panel() const { return ui.Get("AiNpcChatView/Options/GiftPanel"); }
    game::ItemListView& List() const {
        return *Panel().FindChild("Items")->GetComponent<game::ItemListView>();
    }
    // Ids come in slot order, so index 0 here is the slot that PickFlowerAndSend selects.
    std::vector<std::string> ListedIds() const {
        std::vector<std::string> ids;
        for (game::ItemListSlot* slot : List().Slots()) {
            ids.push_back(slot->ItemReferenceId());
        }
        return ids;
    }
    void PickFlowerAndSend() {
        // This guards the index below: with an empty list the helper returns here, though the
        // calling test goes on.
        ASSERT_THAT(ListedIds(), ElementsAre("gift_flower"));
        List().Slots()[0]->SelectItem();
        ui.Click("AiNpcChatView/Options/GiftPanel/SendGift");
        Loop.StepFrames(3);
    }
    // The icons of the gift bubbles, top to bottom.
    std::vector<std::string> GiftBubbles() const {
        // Looks at the direct children of the content and does not ask whether they are active,
        // unlike Bubbles(), which lists shown bubbles only.
        std::vector<std::string> icons;
        const engine::scene::GameObject& content = ui.Get(ContentPath);
        for (std::size_t i = 0; i < content.GetChildCount(); ++i) {
            if (auto* view = content.GetChild(i).GetComponent<game::AiNpcChatGiftMessageView>()) {
                icons.push_back(view->IconName());
            }
        }
        return icons;
    }
    // The pop-up is searched among the direct children of the chat. One that is already being
    // destroyed can still be a child, so it is passed over, and null means that none is open.
    game::ErrorPopUpHandler* PopUp() const {
        for (std::size_t i = 0; i < chat->GetChildCount(); ++i) {
            if (auto* handler = chat->GetChild(i).GetComponent<game::ErrorPopUpHandler>();
                handler && !chat->GetChild(i).IsDestroying()) {
                return handler;
            }
        }
        return nullptr;
    }
    // The same link keys the queued answers and the count of requests, so both speak of the same
    // endpoint.
    std::string GiftUrl() const { return Endpoints.Gifting.EndpointLink(); }
    int Flowers() const { return inventory.GetItemCountById("gift_flower"); }

    game::GiftingController* gifting = nullptr;
};

TEST_F(ChatGiftingTest, TheGiftButtonOpensThePanelOverTheTranscriptAndClosesIt) {
    OpenGiftingChat();
    EXPECT_FALSE(Panel().IsActiveSelf());
    TogglePanel();
    EXPECT_TRUE(gifting->IsShowingOptions());
    EXPECT_TRUE(Panel().IsActiveSelf());
    EXPECT_FALSE(ui.Get("AiNpcChatView/Transcript").IsActiveSelf());
    EXPECT_TRUE(ui.Get("AiNpcChatView/GiftButton/Open").IsActiveSelf());
    // The teddy has an item template but no count in the player data, so the list holds the flower
    // alone.
    EXPECT_THAT(ListedIds(), ElementsAre("gift_flower")) << "the teddy is not held";
    EXPECT_TRUE(ui.Get("AiNpcChatView/Options/GiftPanel/SendGift").IsActiveSelf());
    EXPECT_FALSE(ui.Get("AiNpcChatView/Options/GiftPanel/ShopRedirect").IsActiveSelf());
    TogglePanel();
    EXPECT_FALSE(gifting->IsShowingOptions());
    EXPECT_FALSE(Panel().IsActiveSelf());
    EXPECT_TRUE(ui.Get("AiNpcChatView/Transcript").IsActiveSelf());
    EXPECT_FALSE(ui.Get("AiNpcChatView/GiftButton/Open").IsActiveSelf());
}

TEST_F(ChatGiftingTest, SendingWithNothingSelectedLogsAndKeepsThePanelOpen) {
    OpenGiftingChat();
    TogglePanel();
    // The capture has to exist before the click, since the message is logged while the click is
    // handled or in the two frames after it.
    engine::ScopedLogCapture capture;
    ui.Click("AiNpcChatView/Options/GiftPanel/SendGift");
    Loop.StepFrames(2);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Information, "No item selected"));
    EXPECT_TRUE(gifting->IsShowingOptions());
    EXPECT_EQ(Flowers(), 2);
    EXPECT_TRUE(RequestsTo(GiftUrl()).empty());
}

TEST_F(ChatGiftingTest, FocusingTheInputClosesThePanel) {
    OpenGiftingChat();
    TogglePanel();
    ui.Get(InputPath).GetComponent<engine::ui::InputField>()->ActivateInputField();
    Loop.Step();
    EXPECT_FALSE(gifting->IsShowingOptions());
    EXPECT_FALSE(Panel().IsActiveSelf());
}

TEST_F(ChatGiftingTest, OpeningTheQuickRepliesClosesThePanel) {
    OpenGiftingChat();
    TogglePanel();
    ui.Click("AiNpcChatView/Options/QuickReplies");
    Loop.StepFrames(3);
    EXPECT_FALSE(gifting->IsShowingOptions());
    EXPECT_FALSE(Panel().IsActiveSelf());
    // Only the panel gives way to the quick replies; the gift button stays, so gifting can be
    // opened again.
    EXPECT_TRUE(ui.Get("AiNpcChatView/GiftButton").IsActiveSelf());
    EXPECT_TRUE(ui.Get("AiNpcChatView/Options/QuickReplyPanel").IsActiveSelf());
}

TEST_F(ChatGiftingTest, AnAcceptedGiftShowsItsBubbleRaisesFriendshipByItsPriceAndTellsTheCompanion) {
    OpenGiftingChat();
    TogglePanel();
    // Both lists are filled by handlers subscribed before the send, as the unverified event and
    // the verified one are each expected once during it.
    std::vector<game::GiftingArguments> unverified;
    std::vector<game::GiftingArguments> verified;
    gifting->AiNpcSendGiftEventUnverified().Subscribe(
        [&](game::GiftingController*, const game::GiftingArguments& args) { unverified.push_back(args); });
    gifting->AiNpcSendGiftEventVerified().Subscribe(
        [&](game::GiftingController*, const game::GiftingArguments& args) { verified.push_back(args); });
    Http.EnqueueFor(GiftUrl(), FakeHttpReply::Status(200, "true"));
    ScriptReply("c-1", "Oh, a flower! Thank you!");
    PickFlowerAndSend();

    EXPECT_FALSE(gifting->IsShowingOptions());
    EXPECT_EQ(Flowers(), 1);
    ASSERT_EQ(RequestsTo(GiftUrl()).size(), 1u);
    EXPECT_EQ(RequestsTo(GiftUrl())[0].Body, "gift_flower");
    EXPECT_THAT(GiftBubbles(), ElementsAre("Icon_gift_flower"));
    ASSERT_EQ(unverified.size(), 1u);
    // The unverified event carries a cost of 0; the price of 30 from the shop arrives with the
    // verified one.
    EXPECT_EQ(unverified[0].ItemCost, 0);
    ASSERT_EQ(verified.size(), 1u);
    EXPECT_EQ(verified[0].ItemId, "gift_flower");
    EXPECT_EQ(verified[0].ItemCost, 30);
    // The reply takes more frames than the gift itself. Calling back() needs a bubble to exist,
    // and the greeting provides one from the start.
    ASSERT_TRUE(StepUntil([&] { return Bubbles().back() == "npc: Oh, a flower! Thank you!"; }));
    EXPECT_THAT(Bubbles(), ElementsAre("npc: Hello again", std::string("user: ") + GiftMessage,
                                       "npc: Oh, a flower! Thank you!"));
    // The player starts with 20 points, so a flower priced 30 and one point for the reply make 51.
    EXPECT_EQ(Relationship.ExperiencePoints(), 20 + 30 + 1) << "the gift's price and the reply's point";
    EXPECT_EQ(PopUp(), nullptr);
}

// Name becomes the suffix of the test's name, so it must be unique among the cases and valid in a
// gtest name.
struct FailedGiftCase {
    const char* Name;
    int Status;
    const char* Body;
};

class FailedGiftTest : public ChatGiftingTest, public ::testing::WithParamInterface<FailedGiftCase> {};

// A refusal and a failed call both give the flower back and offer another try, which takes one flower.
TEST_P(FailedGiftTest, GivesTheItemBackShowsThePopUpAndTryAgainSendsItAnew) {
    OpenGiftingChat();
    TogglePanel();
    // In the refused case the status is 200 and only the body "false" tells it from an accepted
    // gift, so both status and body come from the case.
    Http.EnqueueFor(GiftUrl(), FakeHttpReply::Status(GetParam().Status, GetParam().Body));
    PickFlowerAndSend();
    EXPECT_EQ(Flowers(), 2) << "given back";
    // The gift's bubble stays in the transcript even though the flower came back.
    EXPECT_THAT(GiftBubbles(), ElementsAre("Icon_gift_flower"));
    EXPECT_EQ(Relationship.ExperiencePoints(), 20);
    EXPECT_TRUE(RequestsTo(ChatUrl()).empty()) << "the companion is not told";
    game::ErrorPopUpHandler* popUp = PopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->GetGameObject().FindChild("Panel")->FindChild("TryAgainButton")->IsActiveSelf());

    // The first answer is used up by the failed try, so the second try needs its own, queued
    // before OnTryAgain sends it.
    Http.EnqueueFor(GiftUrl(), FakeHttpReply::Status(200, "true"));
    ScriptReply("c-1", "Thank you!");
    popUp->OnTryAgain();
    Loop.StepFrames(3);
    EXPECT_EQ(RequestsTo(GiftUrl()).size(), 2u);
    // The count went back to 2 after the failure, and the second try takes one, leaving 1. A
    // flower not given back, or taken twice, would leave 0.
    EXPECT_EQ(Flowers(), 1);
    // Three bubbles are the greeting, the gift message and the companion's reply; the failed try
    // adds no line of its own.
    ASSERT_TRUE(StepUntil([&] { return Bubbles().size() == 3; }));
    EXPECT_EQ(Relationship.ExperiencePoints(), 20 + 30 + 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, FailedGiftTest,
                         ::testing::Values(FailedGiftCase{"Refused", 200, "false"},
                                           FailedGiftCase{"ServerError", 500, ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ChatGiftingTest, AGiftMissingFromTheShopIsSentWithNoFriendship) {
    OpenGiftingChat();
    // Emptied after the chat is open but before the send. The flower is still held and listed,
    // only its price is gone, so the points go from 20 to 21.
    shopCatalogue.Catalogue.Items.clear();
    TogglePanel();
    Http.EnqueueFor(GiftUrl(), FakeHttpReply::Status(200, "true"));
    ScriptReply("c-1", "Thank you!");
    PickFlowerAndSend();
    ASSERT_TRUE(StepUntil([&] { return Bubbles().size() == 3; }));
    EXPECT_THAT(Bubbles(), Contains(std::string("user: ") + GiftMessage));
    EXPECT_EQ(Relationship.ExperiencePoints(), 20 + 1) << "the reply's point only";
}

TEST_F(ChatGiftingTest, AnItemNoLongerHeldClosesThePanelAndSendsNothing) {
    OpenGiftingChat();
    TogglePanel();
    // The slot is selected while the flower is still held and the count drops to 0 afterwards, so
    // the send meets a selection that has gone stale.
    List().Slots()[0]->SelectItem();
    inventory.UpdateInventoryItem("gift_flower", 0);
    ui.Click("AiNpcChatView/Options/GiftPanel/SendGift");
    Loop.StepFrames(3);
    EXPECT_FALSE(gifting->IsShowingOptions());
    EXPECT_TRUE(RequestsTo(GiftUrl()).empty());
    EXPECT_THAT(GiftBubbles(), IsEmpty());
}

TEST_F(ChatGiftingTest, InVoiceModeTheGiftPlaysItsAnimationAndGoesOutAsAVoiceMessage) {
    OpenGiftingChat();
    game::GiftingController* controller = gifting;
    // The builder runs inside InstantiateTemplate below and captures the controller's pointer by
    // value, so OpenGiftingChat must have set it by then. The group and icon are added first
    // because the view is handed both.
    scene.Templates().Register("GiftAnimation", [controller](engine::scene::GameObject& root) {
        scene::AddRect(root, scene::RectPlacement::Stretch());
        auto& group = root.AddComponent<engine::ui::CanvasGroup>();
        auto& icon = scene::CreateRectChild(root, "Icon", scene::RectPlacement::Centered({100, 100}))
                         .AddComponent<engine::ui::Image>();
        auto& view = root.AddComponent<game::AiNpcGiftVoiceMessageView>();
        view.SetCanvasGroup(&group);
        view.SetIcon(&icon);
        view.SetGiftingController(controller);
    });
    engine::scene::GameObject& animation = container.InstantiateTemplate("GiftAnimation", chat);
    auto* group = animation.GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FALSE(animation.IsActiveSelf());
    EXPECT_EQ(group->GetAlpha(), 0.0f);

    // Voice mode is switched on before the send, as it decides whether the gift is animated or
    // shown as a user bubble.
    gifting->SetVoiceMode(true);
    TogglePanel();
    Http.EnqueueFor(GiftUrl(), FakeHttpReply::Status(200, "true"));
    ScriptReply("c-1", "Thank you!");
    PickFlowerAndSend();
    EXPECT_TRUE(animation.IsActiveSelf());
    EXPECT_EQ(animation.FindChild("Icon")->GetComponent<engine::ui::Image>()->GetSprite()->Name,
              "Icon_gift_flower");
    // The fade in gets 1 second, which is 20 frames of 0.05 s, and the hold and fade out together
    // get 3.2 seconds, which is 64.
    ASSERT_TRUE(StepUntil([&] { return group->GetAlpha() == 1.0f; }, 1.0));
    EXPECT_TRUE(StepUntil([&] { return !animation.IsActiveSelf(); }, 3.2));
    EXPECT_EQ(group->GetAlpha(), 0.0f);
    // The message to the companion is waited for by itself, so the test does not depend on whether
    // it leaves before or after the animation ends.
    ASSERT_TRUE(StepUntil([&] { return !RequestsTo(ChatUrl()).empty(); }));
    EXPECT_THAT(Bubbles(), ElementsAre("npc: Hello again")) << "no user bubble in voice mode";
    EXPECT_EQ(Flowers(), 1);
}

} // namespace
