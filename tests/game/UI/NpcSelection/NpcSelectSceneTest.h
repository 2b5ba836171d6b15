/*
 * Sets up a companion selection scene in memory and lets tests click through it and read back what
 * shows. The constructor fills the definitions, catalogue and shop and registers the view
 * templates; Load then builds the frame, cameras and trait badges, answers the trait requests, and
 * last fetches the player data. The nested installer binds the fixture's own service objects into
 * the scene's container, so a test and the views work on the same selection, currency and unlock
 * state. Tests must call Load before they show a screen, resolve a service or ask for the active
 * kind.
 */
#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/di/SceneRunner.h"
#include "engine/net/FakeWebSocket.h"
#include "engine/platform/Platform.h"
#include "engine/testing/UiDriver.h"
#include "engine/text/TypeName.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "game/AiCharacterService/Wispen.h"
#include "game/CameraControl/CameraController.h"
#include "game/CameraControl/CameraObjectInstance.h"
#include "game/NpcSelection/NpcAttributeScriptableObjectProvider.h"
#include "game/NpcSelection/NpcAttributeScriptableObjectSource.h"
#include "game/NpcSelection/NpcAttributesProvider.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/Screens/UnavailableGameScreen.h"
#include "game/UI/NpcSelection/NpcSelectView.h"
#include "game/UI/NpcSelection/RequirementsComponent.h"
#include "game/UI/Popups/NewCharacterPopupListener.h"
#include "scene/Currency/CurrencyOverlayTemplate.h"
#include "scene/GameScene.h"
#include "scene/UI/NpcSelection/NpcSelectTemplates.h"
#include "scene/UI/Popups/NewCharacterPopupTemplate.h"
#include "tests/game/UIControl/UiFrameTestScene.h"
#include "tests/game/support/CompanionServices.h"
#include "tests/game/support/NpcUnlockServices.h"
#include "tests/game/support/OnboardingFlowBindings.h"

#include <memory>
#include <string>
#include <vector>

namespace npcselecttest {

using game::UiElementType;

inline constexpr const char* Free = "npc-free";     // open to new players, no price
inline constexpr const char* Paid = "npc-paid";     // 100 coins and 5 diamonds, sold as "shop_paid"
inline constexpr const char* Pricey = "npc-pricey"; // 1000 coins

// A screen that shows a stand-in root view of its own, and names itself.
class StandInScreen : public game::GameScreen {
public:
    StandInScreen(std::string kind, UiElementType view) : Kind(std::move(kind)), _view(view) {}
    // Ignores the previous screen. The view type has to be one that Load hands to the UI object
    // provider, as Chat is.
    void Show(game::GameScreen*) override { UiControl().DisplayRootUi(_view); }
    std::string Kind;

private:
    UiElementType _view;
};

// The game's companion selection view, unlock panel and new-character pop-up over the UI frame, with the
// selection and unlock services over a scripted backend. Companions, in catalogue order: item_pricey,
// item_paid, item_free (whose definitions are npc-pricey, npc-paid and npc-free; only npc-free is open to
// new players), and item_orphan, whose definition is missing. The view's authored order is item_free,
// hat_crown (not a companion), item_paid; the player holds 120 coins and 5 diamonds.
class NpcSelectSceneTest : public testsupport::NpcUnlockServicesTest {
protected:
    NpcSelectSceneTest() {
        // The agent ids tie each definition to the trait replies queued in Load by address, so a
        // changed id here needs the same change there.
        Content.Definitions->SetNpcScriptableObjects({testsupport::MakeDefinition(Free, "agent-free", true),
                                                      testsupport::MakeDefinition(Paid, "agent-paid"),
                                                      testsupport::MakeDefinition(Pricey, "agent-pricey")});
        Selection.OnInjected();
        // The catalogue order differs from the view's authored order on purpose. From item_free,
        // hat_crown, item_paid the view keeps item_free and item_paid, then appends item_pricey,
        // which the authored order does not name. Registering the records in the authored order
        // would leave that sorting untested.
        Catalogue.Register(testsupport::NpcRecord("item_pricey", Pricey, {testsupport::Coins(1000)}));
        Catalogue.Register("hat_crown", game::UnlockableCategory::Hat);
        Catalogue.Register(
            testsupport::NpcRecord("item_paid", Paid, {testsupport::Coins(100), testsupport::Diamonds(5)}));
        Catalogue.Register(testsupport::NpcRecord("item_free", Free, {}));
        // No definition above has the id npc-orphan, so the view has to drop this record without
        // shifting the pairing of the remaining ids and definitions.
        Catalogue.Register(testsupport::NpcRecord("item_orphan", "npc-orphan", {}));
        Catalogue.FinishLoading();
        // Links item_paid to a product, which is why its unlock request carries the ProductId
        // "shop_paid" while item_free, with no shop item, sends an empty one. The 5 diamonds
        // appear only in the catalogue record above, not here.
        Shop.Catalogue.Items.push_back(game::ShopItem{"shop_paid", game::ShopProductType::Npc, "item_paid", 1,
                                                      100, game::CurrencyType::Coins});

        // Templates are registered before Load runs, so that the scene can create views by these
        // names while it is set up.
        auto& registry = scene.Templates();
        scene::RegisterUiFrameTemplates(registry);
        scene::RegisterNpcSelectTemplates(registry);
        scene::RegisterNewCharacterPopupTemplate(registry);
        scene::RegisterCurrencyOverlayTemplate(registry);
        // Wraps the game's own template: the view is built first, because its component must exist
        // before the authored order can be set on it.
        registry.Register(scene::NpcSelectRootViewTemplateName, [](engine::scene::GameObject& root) {
            scene::BuildNpcSelectViewTemplate(root);
            root.GetComponent<game::NpcSelectView>()->SetNpcOrder({"item_free", "hat_crown", "item_paid"});
        });
        // No transition is used, so tests can check the active screen right after a click without
        // stepping through an animation.
        for (const auto& [name, type] : StandInViews) {
            uiframetest::RegisterRootView(registry, name, type, game::UiCanvasType::Default,
                                          game::UiTransitionType::None, {});
        }
    }
    // Unloads before any member is destroyed, since C++ destroys members after this body has run.
    // The scene's objects hold references to fixture services such as Selection and wispen, which
    // therefore still exist while the scene is torn down.
    ~NpcSelectSceneTest() override { runner.Unload(); }

    // Loads the scene over player data with this text (the traits asked at launch: npc-free is "Calm"
    // and "Unknown", the others have none).
    void Load(const std::string& initData) {
        // The order inside this callback matters: the installer's Provider and Screens are used
        // only after BuildFrame, and its Cameras pointer has to be set before InstallBindings
        // binds it.
        runner.Load([this](engine::scene::Scene& loading, engine::di::SceneContext& context) {
            auto& binds = context.AddInstaller<Binds>(*this);
            binds.BuildFrame(loading);
            std::vector<game::UiObjectTemplate> views{{scene::NpcSelectRootViewTemplateName,
                                                       UiElementType::NpcSelect,
                                                       game::UiCanvasType::Default}};
            for (const auto& [name, type] : StandInViews) {
                views.push_back({name, type, game::UiCanvasType::Default});
            }
            binds.Provider->SetUiObjects(views);
            binds.Provider->AddUiOverlayObject(scene::NewCharacterPopupObjectTemplate());
            binds.Provider->AddUiOverlayObject(scene::CurrencyOverlayObjectTemplate());
            screens = binds.Screens;
            engine::scene::GameObject& rig = loading.CreateObject("CameraRig");
            binds.Cameras = &rig.AddComponent<game::CameraController>();
            // The rig gets one child camera for each of these two types. A test that needs another
            // camera type has to add it here.
            for (const auto type : {game::CameraType::Default, game::CameraType::NpcTopHalf}) {
                engine::scene::GameObject& camera = loading.CreateObject("Camera", &rig);
                camera.AddComponent<engine::camera::VirtualCamera>();
                camera.AddComponent<game::CameraObjectInstance>().SetCameraType(type);
            }
            // Only "Calm" gets badge art. "Unknown" is also in the reply for npc-free but has no
            // entry here, which is how the tests see that a trait without art is left out.
            game::NpcAttributeInfoScriptableObject calm;
            calm.AttributeName = "Calm";
            calm.AttributeIcon = "Icon_Calm";
            // A single colour key at position 0; the trait test counts the keys of the shown badge
            // and expects exactly 1.
            calm.AttributeBackgroundGradient.ColorKeys = {{{0.5f, 0.8f, 0.7f, 1.0f}, 0.0f}};
            loading.CreateObject("Attributes")
                .AddComponent<game::NpcAttributeScriptableObjectSource>()
                .SetAttributes({std::make_shared<const game::NpcAttributeInfoScriptableObject>(calm)});
        });
        // Replies are queued before Initialize, which sends the requests. An empty 200 reply
        // leaves npc-paid and npc-pricey without traits.
        Http.EnqueueFor(VariablesUrl("agent-free"),
                        engine::net::FakeHttpReply::Status(200, Traits("Calm,Unknown")));
        Http.EnqueueFor(VariablesUrl("agent-paid"), engine::net::FakeHttpReply::Empty(200));
        Http.EnqueueFor(VariablesUrl("agent-pricey"), engine::net::FakeHttpReply::Empty(200));
        // The launch task is stepped to its end before the player data is fetched, so the traits
        // are already there when a test opens the screen.
        engine::Task<void> launch = Resolve<game::NpcAttributesProvider>()->Initialize();
        testsupport::StepUntilDone(Loop, launch);
        Fetch(initData);
    }

    // Looks in the loaded scene's container, so it works only after Load.
    template <class T> T* Resolve() { return runner.GetContainer()->Resolve<T>(); }

    std::string ActiveKind() const {
        game::GameScreen* active = screens->ActiveGameScreen();
        if (auto* standIn = dynamic_cast<StandInScreen*>(active)) {
            return standIn->Kind;
        }
        if (auto* unavailable = dynamic_cast<game::UnavailableGameScreen*>(active)) {
            return unavailable->GetKindName();
        }
        // Keeps what follows the last colon: "game::NpcSelectGameScreen" gives
        // "NpcSelectGameScreen". For "none" rfind finds nothing and returns npos; adding 1 wraps
        // it to 0, so the whole word is returned.
        std::string name = active ? engine::DemangleTypeName(typeid(*active)) : "none";
        return name.substr(name.rfind(':') + 1);
    }
    game::NpcSelectView& View() const {
        return driver.GetComponent<game::NpcSelectView>(scene::NpcSelectRootViewTemplateName);
    }
    game::RequirementsComponent& Panel() const {
        return driver.GetComponent<game::RequirementsComponent>("RequirementsPanel");
    }
    std::string Text(const char* name) const {
        return driver.GetComponent<engine::ui::Label>(name).GetText();
    }
    bool IsShown(const char* name) const {
        // False both for an object that does not exist and for one that is inactive or under an
        // inactive parent, so a false result does not tell the two apart.
        const engine::scene::GameObject* object = driver.Find(name);
        return object && object->IsActiveInHierarchy();
    }
    // The texts shown on the error pop-up, or empty when none shows.
    std::vector<std::string> PopUpTexts() const {
        const engine::scene::GameObject* popUp = driver.Find(scene::ErrorPopUpTemplateName);
        if (!popUp || !popUp->IsActiveInHierarchy()) {
            return {};
        }
        std::vector<std::string> texts;
        // Tests compare by position: the title comes first, then the message and the button
        // captions. Moving labels in the pop-up's hierarchy changes this list.
        for (const auto* label : popUp->GetComponentsInChildren<engine::ui::Label>()) {
            texts.push_back(label->GetText());
        }
        return texts;
    }
    std::size_t UnlockRequests() const {
        std::size_t count = 0;
        // Counts by address over all recorded requests, so the trait requests made in Load do not
        // add to the number.
        for (const auto& request : Http.Requests()) {
            count += request.Url == UnlockUrl() ? 1 : 0;
        }
        return count;
    }

    // The order of these members is part of the setup: C++ builds them from top to bottom and
    // destroys them in reverse. Selection needs Content, wispen needs webSockets, and events,
    // driver and runner need scene, so each must stay below what it refers to.
    engine::platform::Platform platform;
    engine::TweenManager tweens{Loop};
    testsupport::DefinitionsScene Content{Loop};
    game::NpcSelectionServices Selection{*Content.Definitions, Provider, Catalogue, UnlockedIds};
    engine::net::FakeWebSocketFactory webSockets;
    // The host given here must match the one in VariablesUrl, or the queued trait replies would
    // not meet the requests.
    game::Wispen wispen{Http, webSockets, Endpoints.Auth, game::Constants("https://ai.test")};
    game::GameScreenFactory::ScopedKind chat{"AiNpcChatGameScreen", [] {
                                                 return std::make_shared<StandInScreen>("AiNpcChatGameScreen",
                                                                                        UiElementType::Chat);
                                             }};
    engine::scene::Scene scene{Loop};
    engine::ui::EventSystem events{scene};
    engine::testing::UiDriver driver{scene};
    engine::di::SceneRunner runner{scene};
    // Null until Load sets it from the installer.
    game::GameScreenController* screens = nullptr;

private:
    // Read by both the constructor, which registers the templates, and Load, which offers them by
    // type; one list keeps the two in step.
    static inline const std::vector<std::pair<std::string, UiElementType>> StandInViews{
        {"ChatView", UiElementType::Chat},
        {"SurveyView", UiElementType::UserOnboarding},
        {"MenuView", UiElementType::MainMenu},
        {"OutfitView", UiElementType::NpcCustomization},
    };

    static std::string VariablesUrl(const std::string& agentId) {
        return "https://ai.test/chat/" + agentId + "/variables?conversationId=nil";
    }
    // Puts the traits into the JSON text as they are, with no escaping, so they must not contain
    // quotes or backslashes. "Calm,Unknown" becomes one string value holding two comma-separated
    // names.
    static std::string Traits(const std::string& traits) {
        return R"({"conversationId":"nil","variables":{"npc_personality_traits":{"name":"npc_personality_traits",)"
               R"("type":"string","value":")" +
               traits + R"(","defaultValue":null}}})";
    }

    class Binds : public uiframetest::UiFrameInstaller {
    public:
        // Keeps a reference to the fixture, which outlives the installer's use because the
        // fixture's destructor unloads the scene.
        explicit Binds(NpcSelectSceneTest& test) : _test(test) {}
        game::CameraController* Cameras = nullptr;

        void InstallBindings(engine::di::Container& container) override {
            UiFrameInstaller::InstallBindings(container);
            container.Bind<game::CameraController>().FromInstance(Cameras);
            // The cast makes the binding's pointer type that of the interface, not of the
            // recording class the tests inspect.
            container.Bind<game::IMixpanelImplementation>().FromInstance(
                static_cast<game::IMixpanelImplementation*>(&_test.Mixpanel));
            container.Bind<game::InitDataProvider>().FromInstance(_test.Provider);
            container.Bind<game::NpcSelectionServices>().FromInstance(_test.Selection);
            container.Bind<game::NpcScriptableObjectProvider>().FromInstance(*_test.Content.Definitions);
            container.Bind<game::UnlockedIdsProvider>().FromInstance(_test.UnlockedIds);
            container.Bind<game::CurrencyDataProvider>().FromInstance(_test.Currency);
            container.Bind<game::NpcUnlockableServices>().FromInstance(_test.Unlocks);
            container.Bind<game::NpcAttributeScriptableObjectProvider>();
            container.Bind<game::NpcAttributesProvider>().FromFactory([this](engine::di::Injector&) {
                return std::make_unique<game::NpcAttributesProvider>(_test.wispen,
                                                                     *_test.Content.Definitions);
            });
            // Nothing in the scene asks for this listener, so without NonLazy it would not be
            // created and no change of currency could raise the pop-up.
            container.Bind<game::NewCharacterPopupListener>()
                .FromFactory([this](engine::di::Injector& injector) {
                    return std::make_unique<game::NewCharacterPopupListener>(
                        _test.Currency, *injector.Resolve<game::UiControlServices>());
                })
                .NonLazy();
            // The outfit screen's own services are not part of this scene: a stand-in takes its place.
            game::GameScreenKinds kinds = game::GameScreenKinds::Game();
            // Replaces one kind in the game's set and ignores the flag. It must be set before
            // BindOnboardingFlow receives the kinds below, and the name is the one the tests
            // expect from ActiveKind.
            kinds.NpcCustomization = [](bool) -> std::shared_ptr<game::GameScreen> {
                return std::make_shared<game::UnavailableGameScreen>("NpcCustomizationGameScreen");
            };
            testsupport::BindOnboardingFlow(container, _test.Mixpanel, _test.Provider, kinds);
        }

    private:
        NpcSelectSceneTest& _test;
    };
};

} // namespace npcselecttest
