/*
 * Loads a scene whose UI roots, scenery cover and screen controller come from templates and
 * components, installs the game's bindings over it and checks what the container resolves. The
 * fixture hands the scene's objects to the global installer inside the load callback, then adds
 * the installers to the scene's context. One test compares resolved objects with those in the
 * scene, and another shows a screen and follows a click from the top bar back to it. A last test
 * does without the fixture's scene load and checks that running fails when a UI reference is
 * missing.
 */
#include "engine/assets/AssetSystem.h"
#include "engine/config/Settings.h"
#include "engine/di/Container.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/FakeWebSocket.h"
#include "engine/prefs/MemoryPreferences.h"
#include "game/Di/AiNpcBindsInstaller.h"
#include "game/Di/EndpointBindsInstaller.h"
#include "game/Di/GlobalBindsInstaller.h"
#include "game/Di/PlatformBindsInstaller.h"
#include "game/UI/AiNpcChat/TouchKeyboardStateChangedEventSource.h"
#include "game/UI/Transition/UiSceneryTransitionView.h"
#include "sdk/facebook/FakeFacebookSdk.h"
#include "tests/game/UIControl/UiFrameTestScene.h"
#include "tests/game/support/FakeOrvellsFirebaseAuth.h"
#include "tests/game/support/GlobalSceneReferences.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace uiframetest;

namespace {

// Shared by the whole file because the screen that writes to it is created inside a test and
// handed to the controller. The fixture's constructor empties it, so entries of one test can't
// satisfy another.
std::vector<std::string> journal;

// The platform objects of the game's installers: scripted HTTP and websockets, in-memory preferences and
// the repository's content.
struct PlatformObjects {
    PlatformObjects() {
        settings.Set("BackendBaseUrl", "https://backend.test");
        settings.Set("AiServiceHost", "https://ai.test");
    }

    engine::Settings settings;
    engine::net::FakeHttpClient http;
    engine::assets::AssetSystem assets{std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content"};
    engine::MemoryPreferences preferences;
    engine::net::FakeWebSocketFactory webSockets;
    // Declared last because its initializer takes the addresses of the members above. It is built
    // before the constructor's body sets the two URLs, which works as it is given a pointer to the
    // settings and not their values at that moment.
    game::PlatformBindsInstaller Binds{{.Settings = &settings,
                                        .Preferences = &preferences,
                                        .HttpClient = &http,
                                        .WebSockets = &webSockets,
                                        .Assets = &assets}};
};

// The bindings of the sign-in side that the global rows use: the sign-in facade and the social SDK.
class SceneOwnBinds : public engine::di::IInstaller {
public:
    // Has to be set before the installer runs, since InstallBindings binds whatever pointer is
    // here at that time.
    game::IOrvellsFirebaseAuth* Auth = nullptr;
    sdk::FakeFacebookSdk Facebook;
    void InstallBindings(engine::di::Container& container) override {
        container.Bind<game::IOrvellsFirebaseAuth>().FromInstance(Auth);
        // The cast makes the pointer's type the interface that the row binds. The fake is a
        // member, so this installer must outlive the container that hands it out.
        container.Bind<sdk::IFacebookSdk>().FromInstance(static_cast<sdk::IFacebookSdk*>(&Facebook));
    }
};

// Uses uiControlServices and topButtonsServices without setting them itself: they come from its
// base and must be filled in before Show, which is what the injection test relies on.
class MenuScreen : public game::GameScreen {
public:
    void Show(game::GameScreen*) override {
        uiControlServices->DisplayRootUi(UiElementType::MainMenu);
        // The first flag shows the back button and the second hides the menu button, as the test's
        // checks on both buttons confirm.
        topButtonsServices->SetButtonsVisibility(game::TopButtonVisibilityArgs(true, false));
        topButtonsServices->BackButtonPressedEvent().Subscribe(this, &MenuScreen::OnBack);
    }
    void Hide() override {
        // Takes back the subscription made in Show with the same object and method, so that a
        // hidden screen no longer hears the back button.
        topButtonsServices->BackButtonPressedEvent().Unsubscribe(this, &MenuScreen::OnBack);
    }

private:
    void OnBack(game::TopButtonsServices*, const engine::EmptyArgs&) {
        journal.push_back("back to the chat");
    }
};

// The game's scene as its builder makes it, for the UI frame: the UI roots and the scenery cover from
// their templates, referenced by the global installer.
class GlobalBindsInstallerUiTest : public ::testing::Test {
protected:
    GlobalBindsInstallerUiTest() {
        journal.clear();
        // Templates are registered before the load, because the callback instantiates the UI root,
        // the camera canvas and the cover by name.
        scene::RegisterUiFrameTemplates(scene.Templates());
        // MenuView is tied to the MainMenu element, which MenuScreen displays, and lists the top
        // buttons as its overlay, which brings the bar that the test clicks.
        RegisterRootView(scene.Templates(), "MenuView", UiElementType::MainMenu, UiCanvasType::Default,
                         UiTransitionType::FadeIn, {UiOverlayElementType::TopButtons});
        // The scene's objects are made and referenced first and the installers are added last, so
        // the global installer already holds its references when the container is run.
        runner.Load([this](engine::scene::Scene& loading, engine::di::SceneContext& context) {
            engine::scene::GameObject& uiRoot = loading.Instantiate(scene::UiRootTemplateName);
            engine::scene::GameObject& cameraCanvas = loading.Instantiate(scene::UiCameraCanvasTemplateName);
            cover = loading.Instantiate(scene::SceneryTransitionCoverTemplateName)
                        .GetComponent<game::UiSceneryTransitionView>();
            provider = uiRoot.GetComponent<game::UiObjectProvider>();
            // The provider needs its own entry for MenuView besides the registered template: this
            // is the row that links the MainMenu element to the view's name and canvas.
            provider->AddUiObject({"MenuView", UiElementType::MainMenu, UiCanvasType::Default});
            globalBinds.SetUiObjectProvider(provider);
            globalBinds.SetUiObjectRootProvider(uiRoot.GetComponent<game::UiObjectRootProvider>());
            globalBinds.SetUiObjectCameraCanvasRootProvider(
                cameraCanvas.GetComponent<game::UiObjectCameraCanvasRootProvider>());
            globalBinds.SetItemTemplateProvider(references.itemTemplateProvider);
            globalBinds.SetNpcScriptableObjectProvider(references.npcScriptableObjectProvider);
            globalBinds.SetCameraController(references.cameraController);
            globalBinds.SetAdsSettings(references.adsSettings);
            ownBinds.Auth = &auth;
            // The controller is a component made in this scene, so the scene owns it and the
            // installer only gets its address.
            globalBinds.SetGameScreenController(
                &loading.CreateObject("Screens").AddComponent<game::GameScreenController>());
            context.AddInstaller(platformObjects.Binds);
            context.AddInstaller(ownBinds);
            context.AddInstaller(aiNpcBinds);
            context.AddInstaller(endpointBinds);
            context.AddInstaller(globalBinds);
        });
        // Read only after the load. The container belongs to the runner, so this pointer is valid
        // only while the loaded scene stays in place.
        container = runner.GetContainer();
    }

    // The order of these members matters. The loop comes first because the references and the
    // scene are built on it, and the runner comes last, so it is destroyed before the scene, the
    // installers and the platform objects that its container points to.
    engine::FrameLoop loop;
    engine::platform::Platform platform;
    PlatformObjects platformObjects;
    testsupport::FakeOrvellsFirebaseAuth auth;
    testsupport::GlobalSceneReferences references{loop};
    SceneOwnBinds ownBinds;
    game::AiNpcBindsInstaller aiNpcBinds;
    game::EndpointBindsInstaller endpointBinds;
    game::GlobalBindsInstaller globalBinds;
    engine::scene::Scene scene{loop};
    engine::ui::EventSystem events{scene};
    engine::testing::UiDriver driver{scene};
    engine::di::SceneRunner runner{scene};
    engine::di::Container* container = nullptr;
    // This and the cover are borrowed from the loaded scene and kept so that tests can compare
    // them with what the container resolves.
    game::UiObjectProvider* provider = nullptr;
    game::UiSceneryTransitionView* cover = nullptr;
};

} // namespace

TEST_F(GlobalBindsInstallerUiTest, TheUiRowsBindServicesAndTheScenesOwnObjects) {
    EXPECT_EQ(container->Resolve<game::UiObjectProvider>(), provider);
    // The root given out is the Views child and not the UiRoot object itself, so views are placed
    // below that child.
    EXPECT_EQ(&container->Resolve<game::UiObjectRootProvider>()->GetRootTransform().GetGameObject(),
              driver.Find("UiRoot/Views"));
    EXPECT_EQ(
        &container->Resolve<game::UiObjectCameraCanvasRootProvider>()->GetCameraCanvasRoot().GetGameObject(),
        driver.Find(scene::UiCameraCanvasTemplateName));
    EXPECT_NE(container->Resolve<game::UiControlServices>(), nullptr);
    EXPECT_NE(container->Resolve<game::MobileTouchKeyboardHeightProvider>(), nullptr);
    auto* keyboardState = container->Resolve<game::TouchKeyboardStateChangedEventSource>();
    // An assertion rather than an expectation, so that the comparison of two resolves below never
    // passes on two nulls.
    ASSERT_NE(keyboardState, nullptr);
    EXPECT_EQ(container->Resolve<game::TouchKeyboardStateChangedEventSource>(), keyboardState);
    EXPECT_NE(container->Resolve<game::TopButtonsServices>(), nullptr);
    EXPECT_EQ(&container->Resolve<game::UiSceneryTransitionViewProvider>()->GetUiSceneryTransitionView(),
              cover)
        << "the scene's cover registered when the scene was injected";
}

TEST_F(GlobalBindsInstallerUiTest, ScreensAreInjectedWithTheUiServicesAndDriveTheTopBar) {
    container->Resolve<game::GameScreenController>()->ShowGameScreen(std::make_shared<MenuScreen>());
    // MenuView is registered with a fade-in, so frames are run before the checks look at what is
    // visible and clickable.
    loop.StepSeconds(0.5);
    EXPECT_EQ(driver.VisibleTexts(), (std::vector<std::string>{"MenuView"}));
    EXPECT_NE(driver.WhyNotClickable("MenuButton"), "") << "the screen hid the menu button";
    driver.Click("BackButton");
    // The exact list proves that one click reached OnBack once; a doubled subscription would leave
    // two entries.
    EXPECT_EQ(journal, (std::vector<std::string>{"back to the chat"}));
}

TEST(GlobalBindsInstallerUiReferencesTest, AMissingUiObjectProviderStopsTheContainerFromRunning) {
    engine::FrameLoop loop;
    PlatformObjects platformObjects;
    testsupport::FakeOrvellsFirebaseAuth auth;
    SceneOwnBinds ownBinds;
    ownBinds.Auth = &auth;
    game::AiNpcBindsInstaller aiNpcBinds;
    game::EndpointBindsInstaller endpointBinds;
    game::GlobalBindsInstaller globalBinds;
    testsupport::GlobalSceneReferences references{loop};
    // Apply comes first and the null after it, so the provider is the one reference taken away and
    // the error can be traced to it.
    references.Apply(globalBinds);
    globalBinds.SetUiObjectProvider(nullptr);
    engine::di::Container container{&loop};
    container.Install(platformObjects.Binds);
    container.Install(ownBinds);
    container.Install(aiNpcBinds);
    container.Install(endpointBinds);
    container.Install(globalBinds);
    try {
        // Nothing is resolved by the test itself, so the exception has to come from the run.
        // Should the run succeed, ADD_FAILURE records it; should another type of exception be
        // thrown, it passes this catch and fails the test.
        container.Run();
        ADD_FAILURE() << "the provider is made eagerly";
    } catch (const engine::di::ResolveException& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("UiObjectProvider"));
    }
}
