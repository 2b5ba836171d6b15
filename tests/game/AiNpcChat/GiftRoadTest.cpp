/*
 * Sends a gift from the chat's gift panel and checks how the inventory, the transcript, the
 * friendship points and the backend end up, once with the gift accepted and once with it refused.
 * The base fixture supplies the scene, the loop and the backend; LandInTheChat brings the game to
 * a finished greeting, and GiveAFlower then works the panel. The game takes the flower from its
 * own inventory at once and the backend decides afterwards, so the tests look at both sides.
 */
#include "engine/loop/FrameLoop.h"
#include "engine/testing/UiDriver.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/GameKernel/IInitializePostAuthentication.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "game/NpcInfo/NpcCollectionDataProvider.h"
#include "game/NpcSelection/NpcAttributesProvider.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/UI/AiNpcChat/AiNpcChatContentController.h"
#include "game/UI/AiNpcChat/AiNpcChatGiftMessageView.h"
#include "game/UI/AiNpcChat/AiNpcChatMessageView.h"
#include "game/UI/Common/ErrorPopUpHandler.h"
#include "game/UI/ItemList/ItemListSlot.h"
#include "game/UI/ItemList/ItemListView.h"
#include "scene/AiNpcChat/AiNpcChatTemplates.h"
#include "scene/Inventory/ItemTemplateContent.h"
#include "tests/game/UI/AiNpcChat/ChatBubbles.h"
#include "tests/game/support/BackendEndpoints.h"
#include "tests/game/support/RoadTest.h"

#include <gmock/gmock.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Must equal the id that appears twice in the player JSON below.
constexpr const char* Bramble = "b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e";
constexpr const char* ChatPath = "UiRoot/Views/AiNpcChatView";
constexpr const char* ContentPath = "UiRoot/Views/AiNpcChatView/Transcript/Viewport/Content";
constexpr const char* PanelPath = "UiRoot/Views/AiNpcChatView/Options/GiftPanel";
constexpr float FrameSeconds = 1.0f / 60.0f;

// A returning player, Ana, who chats with Bramble (12 XP) and holds two flowers.
const char* ReturningPlayer =
    R"({"UserName":"Ana","IsOnboardingComplete":true,"InventoryData":{"ItemCounts":{"gift_flower":2}},)"
    R"("NpcData":{"Collection":{"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e":{"ExperiencePoints":12,"RewardsClaimed":0,)"
    R"("CustomizationOptions":null}},"SelectedNpcId":"b7d3c1e2-5a4f-4c8e-9d21-3f6a7b8c9d0e"},)"
    R"("Choices":{"AgeRange":"25-34","DownloadReason":"Curious","Familiarity":"New","Personal":"Likes tea",)"
    R"("UserMotive":"Fun"}})";

// The gift's road: the chat view with its gift panel over the game's services against the loopback
// backend (which spends the gift and knows the flower's price, 30) and AI character service.
class GiftRoadTest : public testsupport::RoadTest {
protected:
    // The base class gets the player's data and what this scene adds to the common setup: the chat
    // templates, the chat view as a UI object, and the two camera types.
    GiftRoadTest()
        : RoadTest(ReturningPlayer, {[](engine::scene::TemplateRegistry& registry) {
                                         scene::RegisterAiNpcChatTemplates(registry);
                                     },
                                     {scene::AiNpcChatUiObjectTemplate()},
                                     {game::CameraType::Default, game::CameraType::NpcChatView}}) {}

    // The item templates, the post-authentication step, then the chat with the greeting typed out.
    void LandInTheChat() {
        // The loader is resolved by its interface, and the cast reaches the concrete class that
        // has SetItemTemplates. It yields null if another implementation is bound, which the next
        // check catches. The templates are set before the launch services run, so they are in
        // place for those services.
        auto* templates = dynamic_cast<game::ItemTemplateScriptableObjectProvider*>(
            Container().Resolve<game::IInventoryTemplateLoader>());
        ASSERT_NE(templates, nullptr);
        templates->SetItemTemplates(scene::LoadItemTemplates(ContentRoot()));
        // Services run one after another, each finished before the next starts. Completion is what
        // is checked here, not success.
        for (auto* service : Container().ResolveAll<game::IInitializeOnLaunch>()) {
            if (!dynamic_cast<game::NpcAttributesProvider*>(service)) { // it asks the AI service
                engine::Task<void> launch = service->Initialize();
                ASSERT_TRUE(WaitFor([&] { return launch.IsCompleted(); }));
            }
        }
        // The last initializer returned is the one that runs, and it must succeed before the chat
        // is shown.
        engine::Task<void> fetch =
            Container().ResolveAll<game::IInitializePostAuthentication>().back()->Initialize();
        testsupport::WaitUntilDone(loop, fetch);
        ASSERT_TRUE(fetch.IsCompletedSuccessfully());
        screens->ShowGameScreen(game::GameScreenFactory::Create("AiNpcChatGameScreen"));
        // The prefix alone would hold from the first typed character, so the end of typing is
        // required as well.
        ASSERT_TRUE(WaitFor([&] { return LastBubble().rfind("npc: ", 0) == 0 && !IsTyping(); }));
    }
    // Opens the panel, picks the flower and sends it.
    void GiveAFlower() {
        ui.Click(std::string(ChatPath) + "/GiftButton");
        auto* list = ui.Get(std::string(PanelPath) + "/Items").GetComponent<game::ItemListView>();
        // The list may fill some frames after the click, so slot 0 is read once items exist; on an
        // empty list that index would be out of range.
        ASSERT_TRUE(WaitFor([&] { return list->HasItems(); }));
        ASSERT_EQ(list->Slots()[0]->ItemReferenceId(), "gift_flower");
        // Selects through the slot itself, whereas the buttons are clicked by path.
        list->Slots()[0]->SelectItem();
        ui.Click(std::string(PanelPath) + "/SendGift");
    }

    // Steps the game until the condition holds, waiting for replies from the network between frames.
    bool WaitFor(const std::function<bool()>& done) {
        // Steps a frame on every pass whether or not work was posted, so typing and timers advance
        // too. The limit is 2000 frames, about 33 seconds of game time, and the condition gets a
        // last check after the final frame.
        for (int i = 0; i < 2000; ++i) {
            if (done()) {
                return true;
            }
            loop.WaitForPostedWork(0.01);
            loop.Step(FrameSeconds);
        }
        return done();
    }
    std::string LastBubble() {
        // Gives an empty string while there are no bubbles, so prefix checks are false instead of
        // reading from an empty list.
        const auto views = chatviewtest::ShownBubbles(ui.Get(ContentPath));
        return views.empty() ? std::string() : chatviewtest::BubbleLine(*views.back());
    }
    std::vector<std::string> Bubbles() {
        std::vector<std::string> lines;
        for (auto* view : chatviewtest::ShownBubbles(ui.Get(ContentPath))) {
            lines.push_back(chatviewtest::BubbleLine(*view));
        }
        return lines;
    }
    int GiftBubbles() {
        // Goes by the component on each direct child of the transcript, not by the bubble's text.
        const engine::scene::GameObject& content = ui.Get(ContentPath);
        int count = 0;
        for (std::size_t i = 0; i < content.GetChildCount(); ++i) {
            count += content.GetChild(i).GetComponent<game::AiNpcChatGiftMessageView>() ? 1 : 0;
        }
        return count;
    }
    bool IsTyping() {
        return ui.Get("UiRoot/Views/AiNpcChatView/Transcript")
                   .GetComponent<game::AiNpcChatContentController>()
                   ->AnimatingMessageCount() > 0;
    }
    bool PopUpShown() {
        const engine::scene::GameObject& chat = ui.Get(ChatPath);
        for (std::size_t i = 0; i < chat.GetChildCount(); ++i) {
            // A closed pop-up can stay in the tree until its destruction is carried out, so one
            // that is being destroyed does not count.
            if (chat.GetChild(i).GetComponent<game::ErrorPopUpHandler>() &&
                !chat.GetChild(i).IsDestroying()) {
                return true;
            }
        }
        return false;
    }
    game::InventoryProvider& Inventory() { return *Container().Resolve<game::InventoryProvider>(); }
    int ExperiencePoints() {
        return Container()
            .Resolve<game::NpcCollectionDataProvider>()
            ->GetNpcDataById(Bramble)
            .GetExperiencePoints();
    }
    // The backend's own count, as opposed to Inventory(), which is the game's.
    nlohmann::ordered_json BackendFlowers() {
        return backend.InitData("user-1")["InventoryData"]["ItemCounts"]["gift_flower"];
    }
};

TEST_F(GiftRoadTest, AHeldGiftShowsItsBubbleTheCompanionAnswersAndFriendshipRisesByItsPrice) {
    LandInTheChat();
    const int experienceBefore = ExperiencePoints();
    GiveAFlower();
    // The test has stepped no frame since the send click, so the drop from 2 to 1 and the gift
    // bubble are the game's immediate response, shown without waiting for the backend.
    EXPECT_EQ(Inventory().GetItemCountById("gift_flower"), 1);
    EXPECT_EQ(GiftBubbles(), 1);
    // The finished greeting already satisfies the last two conditions, so the count of three is
    // what makes this wait for the answer to the gift.
    ASSERT_TRUE(
        WaitFor([&] { return Bubbles().size() >= 3 && LastBubble().rfind("npc: ", 0) == 0 && !IsTyping(); }));
    const auto lines = Bubbles();
    EXPECT_EQ(lines[lines.size() - 2], "user: I got you a special gift! Flower!");
    EXPECT_EQ(BackendFlowers(), 1);
    // From a baseline of 12 the total would be 12 + 30 + 1 = 43.
    EXPECT_EQ(ExperiencePoints(), experienceBefore + 30 + 1) << "the flower's price and the reply's point";
    EXPECT_FALSE(PopUpShown());
}

TEST_F(GiftRoadTest, AGiftTheBackendDoesNotHoldIsRefusedAndComesBack) {
    LandInTheChat();
    const int experienceBefore = ExperiencePoints();
    // Changes the backend after the game has fetched its data: the game still counts 2 flowers
    // while the backend has 0. Done before LandInTheChat, the game would have fetched the 0 as
    // well.
    nlohmann::ordered_json data = backend.InitData("user-1");
    data["InventoryData"]["ItemCounts"]["gift_flower"] = 0;
    backend.SeedInitData("user-1", data);
    GiveAFlower();
    ASSERT_TRUE(WaitFor([&] { return PopUpShown(); }));
    // The count went from 2 to 1 on sending and returns to 2 on refusal.
    EXPECT_EQ(Inventory().GetItemCountById("gift_flower"), 2) << "given back";
    // The gift bubble stays in the transcript after the refusal.
    EXPECT_EQ(GiftBubbles(), 1);
    EXPECT_EQ(ExperiencePoints(), experienceBefore);
    // A single request shows that the refused gift has not been sent again.
    EXPECT_EQ(backend.Requests("send-gift").size(), 1u);
}

} // namespace
