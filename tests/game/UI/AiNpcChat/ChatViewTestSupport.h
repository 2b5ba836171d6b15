/*
 * Base fixture for tests that drive the chat view through its real template. Its constructor binds
 * the services, runs the container and registers the chat templates; a test then loads player
 * data, opens the chat, steps the loop and reads the bubbles back as plain strings. The data has
 * to be loaded before the view opens, and whatever reads the view works only after that.
 */
#pragma once

#include "engine/di/Container.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Scene.h"
#include "engine/testing/UiDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationshipLevelsPointsDefinitions.h"
#include "game/AiNpcChat/SpeechToText/MicrophoneHelper.h"
#include "game/AiNpcChat/SpeechToText/TemporaryEndpoint/LegacyEndpointInvoker.h"
#include "game/AiNpcChat/SpeechToText/WhisperWebApiSpeechToText.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/Rewards/ClaimRewardService.h"
#include "game/Rewards/LevelRewards/LevelRewardsProvider.h"
#include "game/Screens/GameScreenController.h"
#include "game/Tutorial/TutorialController.h"
#include "game/UI/AiNpcChat/AiNpcChatContentController.h"
#include "game/UI/AiNpcChat/AiNpcChatMessageView.h"
#include "game/UI/AiNpcChat/TouchKeyboardStateChangedEventSource.h"
#include "game/UI/Helpers/MobileTouchKeyboardHeightProvider.h"
#include "game/UIControl/UiObjectRootProvider.h"
#include "game/UIControl/UiObjectView.h"
#include "scene/AiNpcChat/AiNpcChatTemplates.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "tests/game/UI/AiNpcChat/ChatBubbles.h"
#include "tests/game/support/CaringServices.h"
#include "tests/game/support/ChatServices.h"
#include "tests/game/support/FakeMicrophone.h"
#include "tests/game/support/NpcUnlockServices.h"

#include <string>
#include <vector>

namespace chatviewtest {

// Paths are object names from the root down, joined by slashes. They must follow the names the
// chat template gives its objects, or the lookups in every test that uses them fail.
inline constexpr const char* ChatPath = "AiNpcChatView";
inline constexpr const char* InputPath = "AiNpcChatView/Footer/Input";
inline constexpr const char* ContentPath = "AiNpcChatView/Transcript/Viewport/Content";

// The chat view built from its template in a scene of its own, injected by a container that holds the
// chat services of ChatServicesTest. The scene goes before those services do.
class ChatViewTest : public testsupport::ChatServicesTest {
protected:
    // The members are fully built when this body runs, so their addresses can be bound. The
    // container is given pointers to objects the fixture or its scene owns, and everything must be
    // bound before Run.
    ChatViewTest() {
        screens = &scene.CreateObject("Screens").AddComponent<game::GameScreenController>();
        container.Bind<game::GameScreenController>().FromInstance(screens);
        container.Bind<game::NpcSelectionServices>().FromInstance(&Selection);
        container.Bind<game::ActivitiesServices>().FromInstance(&Activities);
        container.Bind<game::ActivitiesProvider>().FromInstance(&ActivityList);
        container.Bind<game::CaringProvider>().FromInstance(&Caring);
        container.Bind<game::NpcCollectionDataProvider>().FromInstance(&NpcData);
        container.Bind<game::NpcPlayerRelationship>().FromInstance(&Relationship);
        container.Bind<game::AiNpcChatMessageHistoryProvider>().FromInstance(&Histories);
        container.Bind<game::AiNpcChatMessagingService>().FromInstance(&Messaging);
        container.Bind<game::TutorialController>().FromInstance(&tutorial);
        container.Bind<game::IOrvellsFirebaseAuth>().FromInstance(&Endpoints.Auth);
        container.Bind<game::IMixpanelImplementation>().FromInstance(&Mixpanel);
        container.Bind<engine::TweenManager>().FromInstance(&tweens);
        container.Bind<game::ITalvaneSpeechToText>().FromInstance(&SpeechToText);
        // The keyboard state and the friendship bar's rewards.
        uiRoot = &scene.CreateObject("UiRoot");
        // The rect transform goes on first, because SetParent below reads it back from the same
        // object.
        uiRoot->AddComponent<engine::ui::RectTransform>();
        uiRoot->AddComponent<engine::ui::Canvas>();
        uiRoot->AddComponent<game::UiObjectRootProvider>().SetParent(
            uiRoot->GetComponent<engine::ui::RectTransform>());
        container.Bind<game::UiObjectRootProvider>().FromInstance(
            uiRoot->GetComponent<game::UiObjectRootProvider>());
        // This type and the next are bound without an instance, so no fixture member stands behind
        // them.
        container.Bind<game::MobileTouchKeyboardHeightProvider>();
        container.Bind<game::TouchKeyboardStateChangedEventSource>().NonLazy();
        container.Bind<game::NpcPlayerRelationshipLevelsPointsDefinitions>().FromInstance(&LevelsInfo);
        container.Bind<game::LevelRewardsProvider>().FromInstance(&LevelRewards);
        container.Bind<game::ClaimRewardService>().FromInstance(&Claims);
        // The gift panel's services: the gifts "gift_flower" (priced 30 in the shop) and "gift_teddy".
        itemTemplates.SetItemTemplates({testsupport::MakeItemTemplate("gift_flower", game::ItemType::Gift),
                                        testsupport::MakeItemTemplate("gift_teddy", game::ItemType::Gift)});
        // The inventory is a plain member rather than something the container builds, so its two
        // start-up calls are made by hand, after the templates it refers to are set. Forget drops
        // the result of Initialize, so nothing here waits for it.
        inventory.OnInjected();
        inventory.Initialize().Forget();
        game::ShopItem flower;
        // The product id differs from the item id on purpose of lookup: the gift is known by
        // "gift_flower" in the inventory and in the request.
        flower.ProductId = "shop_gift_flower";
        flower.ItemId = "gift_flower";
        flower.Price = 30;
        shopCatalogue.Catalogue.Items.push_back(flower);
        container.Bind<game::InventoryProvider>().FromInstance(&inventory);
        container.Bind<game::GiftingEndpoint>().FromInstance(&Endpoints.Gifting);
        container.Bind<game::IShopCatalogueProvider>().FromInstance(&shopCatalogue);
        container.SetScene(&scene);
        container.Run();
        // OpenChat asks for the chat view by template name, so the templates must be registered
        // before a test calls it.
        scene::RegisterAiNpcChatTemplates(scene.Templates());
    }

    // Builds the chat view and shows it, as the screen does.
    void OpenChat() {
        // Built through the container, not the scene, so that the view's components receive the
        // bindings made above.
        chat = &container.InstantiateTemplate(scene::AiNpcChatViewTemplateName);
        auto* view = chat->GetComponent<game::UiObjectView>();
        // With no transition the view is not left partway through an animation, and a test can
        // click once it has been made interactable.
        view->Show(0, game::UiObjectViewArgs(game::UiElementType::Chat), game::UiTransitionType::None);
        view->SetInteractable(true);
        // Found by path inside the new view, so this has to follow the instantiation.
        transcript = ui.Get("AiNpcChatView/Transcript").GetComponent<game::AiNpcChatContentController>();
    }

    // A returning player's chat: the player's data, the greeting "Hello again" in conversation "c-1", and
    // the chat view shown.
    void OpenReturningChat() {
        // The greeting is in the history before the view is built, so it is the first bubble a
        // test sees.
        FetchChatPlayer();
        const auto thread = Histories.GetMainChatMessageHistory(testsupport::NpcA);
        thread->AppendMessage(game::ChatMessageSource::Npc, "Hello again", false);
        thread->SetConversationId("c-1");
        OpenChat();
    }

    // Every shown bubble, top to bottom: "user: text", "npc: text" or "dots" (tags removed).
    std::vector<std::string> Bubbles() const {
        // Reads the scene anew at each call, so a condition passed to StepUntil can call it every
        // frame and see the bubbles as they change.
        std::vector<std::string> lines;
        for (const game::AiNpcChatMessageView* view : ShownBubbles(ui.Get(ContentPath))) {
            lines.push_back(BubbleLine(*view));
        }
        return lines;
    }

    // The shown bubbles' views, in screen order (the dots bubble left out).
    std::vector<game::AiNpcChatMessageView*> Views() const {
        std::vector<game::AiNpcChatMessageView*> views = ShownBubbles(ui.Get(ContentPath));
        // With the dots left out, an index here can differ from one in Bubbles(): a greeting
        // followed by the dots gives two lines there and one view here.
        std::erase_if(views,
                      [](const game::AiNpcChatMessageView* view) { return view->IsDotAnimationBubble(); });
        return views;
    }

    // Steps frames of `dt` until the condition holds, at most `seconds` of game time.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10.0, float dt = 0.05f) {
        // As a float, 0.05 is slightly more than 0.05, so 10 seconds divided by it falls just
        // under 200 and the cast cuts it to 199. The added 1 restores the 200 frames, and it also
        // grants at least one frame when `seconds` is 0.
        return Loop.StepUntil(done, static_cast<int>(seconds / dt) + 1, dt);
    }

    // The voice note's microphone and transcription (over the scripted HTTP client).
    testsupport::FakeMicrophone Microphone;
    game::MicrophoneHelper MicrophoneHelper;
    // Declared ahead of SpeechToText, which is constructed from it and the microphone helper;
    // members are built in the order they are declared.
    game::LegacyEndpointInvoker Transcription{Http, Endpoints.Auth, std::string("https://transcribe.test")};
    game::WhisperWebApiSpeechToText SpeechToText{MicrophoneHelper, Transcription};
    engine::platform::Platform platform;
    engine::TweenManager tweens{Loop};
    game::NpcPlayerRelationshipLevelsPointsDefinitions LevelsInfo;
    game::CurrencyDataProvider Currency{Provider};
    game::ClaimRewardService Claims{Currency};
    game::LevelRewardsProvider LevelRewards{Endpoints.SetNpcLevelRewards, NpcData, Selection, Mixpanel,
                                            LevelsInfo};
    // A reference, because the component lives on an object in the content's scene and is owned
    // there. It must stay above the inventory, which takes it in its constructor.
    game::ItemTemplateScriptableObjectProvider& itemTemplates =
        Content.Scene.CreateObject("Items").AddComponent<game::ItemTemplateScriptableObjectProvider>();
    game::InventoryProvider inventory{itemTemplates, Provider};
    testsupport::FixedShopCatalogue shopCatalogue;
    sdk::FakeFacebookSdk facebook;
    engine::MemoryPreferences preferences;
    game::TutorialController tutorial{
        Mixpanel, Endpoints.SetTutorialDataStatus, Provider, Endpoints.Auth, facebook, preferences};
    // Members are destroyed in reverse order, so the driver, the event system and the container go
    // first, then this scene with its components, and the services above last. Moving a service
    // below this line would let components outlive it.
    engine::scene::Scene scene{Loop};
    engine::di::Container container{&Loop};
    engine::ui::EventSystem events{scene};
    engine::testing::UiDriver ui{scene};
    // These pointers own nothing; their objects belong to the scene. The constructor sets
    // `screens` and `uiRoot`, while `chat` and `transcript` stay null until OpenChat.
    game::GameScreenController* screens = nullptr;
    engine::scene::GameObject* chat = nullptr;
    engine::scene::GameObject* uiRoot = nullptr;
    game::AiNpcChatContentController* transcript = nullptr;
};

} // namespace chatviewtest
