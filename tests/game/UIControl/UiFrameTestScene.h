/*
 * Sets up a complete UI frame for tests: a scene built from the game's frame templates plus small
 * test views and overlays, with the UI services bound in a container. The fixture registers the
 * templates once; each load then builds the frame, fills the provider's template list, binds the
 * built components and resolves the control service. That order matters, because the bindings hand
 * out components that exist only after the frame is built. The fixture's pointers refer to the
 * latest load.
 */
#pragma once

#include "engine/di/SceneRunner.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Screens/GameScreenController.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UI/Helpers/MobileTouchKeyboardHeightProvider.h"
#include "game/UI/Transition/UiSceneryTransitionViewProvider.h"
#include "game/UIControl/UiControlServices.h"
#include "game/UIControl/UiObjectCameraCanvasRootProvider.h"
#include "game/UIControl/UiObjectProvider.h"
#include "game/UIControl/UiObjectRootProvider.h"
#include "game/UIControl/UiObjectView.h"
#include "game/UIControl/UiOverlayObjectView.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UiFrameTemplates.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace uiframetest {

using game::UiCanvasType;
using game::UiElementType;
using game::UiOverlayElementType;
using game::UiTransitionType;

// The bindings of the UI frame, with the scene's screen controller.
class UiFrameInstaller : public engine::di::IInstaller {
public:
    // Components of scene objects, not owned here. They are null until BuildFrame has run, and
    // InstallBindings hands them to the container, so the frame must be built first.
    game::UiObjectProvider* Provider = nullptr;
    game::UiObjectRootProvider* RootProvider = nullptr;
    game::UiObjectCameraCanvasRootProvider* CameraCanvasRootProvider = nullptr;
    game::GameScreenController* Screens = nullptr;

    void InstallBindings(engine::di::Container& container) override {
        container.Bind<game::UiControlServices>();
        container.Bind<game::MobileTouchKeyboardHeightProvider>();
        container.Bind<game::UiSceneryTransitionViewProvider>();
        // NonLazy asks for the provider during the load instead of at first use, so a fault in its
        // template list shows up in Load rather than at a later display.
        container.Bind<game::UiObjectProvider>().FromInstance(Provider).NonLazy();
        container.Bind<game::UiObjectRootProvider>().FromInstance(RootProvider);
        container.Bind<game::UiObjectCameraCanvasRootProvider>().FromInstance(CameraCanvasRootProvider);
        container.Bind<game::TopButtonsServices>();
        container.Bind<game::GameScreenController>().FromInstance(Screens).NonLazy();
    }

    // Builds the frame in `loading` as the game's scene builder does: the UI root and the camera canvas
    // from their templates, then the "Screens" object with the screen controller; fills the fields above.
    void BuildFrame(engine::scene::Scene& loading) {
        engine::scene::GameObject& uiRoot = loading.Instantiate(scene::UiRootTemplateName);
        engine::scene::GameObject& cameraCanvas = loading.Instantiate(scene::UiCameraCanvasTemplateName);
        Provider = uiRoot.GetComponent<game::UiObjectProvider>();
        RootProvider = uiRoot.GetComponent<game::UiObjectRootProvider>();
        CameraCanvasRootProvider = cameraCanvas.GetComponent<game::UiObjectCameraCanvasRootProvider>();
        Screens = &loading.CreateObject("Screens").AddComponent<game::GameScreenController>();
    }
};

// A full-screen root view with one button, "<name>Button", captioned with the name.
inline void RegisterRootView(engine::scene::TemplateRegistry& registry, const std::string& name,
                             UiElementType type, UiCanvasType canvas, UiTransitionType transition,
                             std::vector<UiOverlayElementType> overlays) {
    // The arguments are captured by copy because the registry keeps this function and runs it
    // later, when the template is instantiated and the arguments are gone.
    registry.Register(name, [=](engine::scene::GameObject& root) {
        scene::AddRect(root, scene::RectPlacement::Stretch());
        // Each view has its own canvas and group, since showing and hiding change the canvas's
        // enabled flag and sorting order and the group's alpha per view.
        root.AddComponent<engine::ui::Canvas>();
        root.AddComponent<engine::ui::GraphicRaycaster>();
        root.AddComponent<engine::ui::CanvasGroup>();
        auto& view = root.AddComponent<game::UiObjectView>();
        view.UiElementType = type;
        view.UiCanvasType = canvas;
        view.UiTransitionType = transition;
        view.ActiveUiOverlays = overlays;
        // Tests find the button by this name and read the caption as visible text, so both follow
        // from the template name: MenuView gives MenuViewButton and the text MenuView.
        scene::CreateButton(root, name + "Button", scene::RectPlacement::Centered({400, 120}), name);
    });
}

// Registers an overlay built like a root view, with a smaller button. With `inherit` false the
// overlay ignores a requested transition and is shown at once.
inline void RegisterOverlay(engine::scene::TemplateRegistry& registry, const std::string& name,
                            UiOverlayElementType type, bool inherit) {
    registry.Register(name, [=](engine::scene::GameObject& root) {
        scene::AddRect(root, scene::RectPlacement::Stretch());
        root.AddComponent<engine::ui::Canvas>();
        root.AddComponent<engine::ui::GraphicRaycaster>();
        root.AddComponent<engine::ui::CanvasGroup>();
        auto& overlay = root.AddComponent<game::UiOverlayObjectView>();
        overlay.UiOverlayElementType = type;
        overlay.InheritTransitionAnimation = inherit;
        scene::CreateButton(root, name + "Button", scene::RectPlacement::Centered({200, 100}), name);
    });
}

// The UI frame loaded as the game's scene builder loads it: the UI root and the camera canvas from their
// templates, the screen controller, and these test views:
//   MenuView (MainMenu, FadeIn, TopButtons + Currency)   ShopView (Shop, FadeIn, TopButtons + Currency)
//   SettingsView (Settings, None, TopButtons + StateHeader)   RewardsView (Rewards, FadeIn, none)
//   ChatView (Chat, camera canvas, None, TopButtons)   SocialView (Social, None, NewCharacter: no template)
//   CaringView (Caring: a template without a view)
// and overlays CurrencyOverlay (inherits transitions) and HeaderOverlay (does not), with the top bar.
class UiFrameTest : public ::testing::Test {
protected:
    // Runs once per test, before the first Load. Templates stay in the scene's registry, so a test
    // can load repeatedly without registering them again.
    UiFrameTest() {
        auto& registry = scene.Templates();
        scene::RegisterUiFrameTemplates(registry);
        RegisterRootView(registry, "MenuView", UiElementType::MainMenu, UiCanvasType::Default,
                         UiTransitionType::FadeIn,
                         {UiOverlayElementType::TopButtons, UiOverlayElementType::Currency});
        RegisterRootView(registry, "ShopView", UiElementType::Shop, UiCanvasType::Default,
                         UiTransitionType::FadeIn,
                         {UiOverlayElementType::TopButtons, UiOverlayElementType::Currency});
        RegisterRootView(registry, "SettingsView", UiElementType::Settings, UiCanvasType::Default,
                         UiTransitionType::None,
                         {UiOverlayElementType::TopButtons, UiOverlayElementType::StateHeader});
        RegisterRootView(registry, "RewardsView", UiElementType::Rewards, UiCanvasType::Default,
                         UiTransitionType::FadeIn, {});
        RegisterRootView(registry, "ChatView", UiElementType::Chat, UiCanvasType::ScreenSpaceMainCamera,
                         UiTransitionType::None, {UiOverlayElementType::TopButtons});
        RegisterRootView(registry, "SocialView", UiElementType::Social, UiCanvasType::Default,
                         UiTransitionType::None, {UiOverlayElementType::NewCharacter});
        // Only a rectangle and no UiObjectView: the object can be built, but looking for its view
        // finds nothing.
        registry.Register("CaringView", [](engine::scene::GameObject& root) {
            scene::AddRect(root, scene::RectPlacement::Stretch());
        });
        RegisterOverlay(registry, "CurrencyOverlay", UiOverlayElementType::Currency, true);
        RegisterOverlay(registry, "HeaderOverlay", UiOverlayElementType::StateHeader, false);
    }

    void SetUp() override { Load(); }

    // Loads the scene; `configure` may change the provider's templates first.
    void Load(const std::function<void(game::UiObjectProvider&)>& configure = {}) {
        // The callback runs while the runner loads. It has to fill the installer and the
        // provider's list before it returns, since the bindings use them.
        runner.Load([this, configure](engine::scene::Scene& loading, engine::di::SceneContext& context) {
            auto& installer = context.AddInstaller<UiFrameInstaller>();
            installer.BuildFrame(loading);
            installer.Provider->SetUiObjects({
                {"MenuView", UiElementType::MainMenu, UiCanvasType::Default},
                {"ShopView", UiElementType::Shop, UiCanvasType::Default},
                {"SettingsView", UiElementType::Settings, UiCanvasType::Default},
                {"RewardsView", UiElementType::Rewards, UiCanvasType::Default},
                {"ChatView", UiElementType::Chat, UiCanvasType::ScreenSpaceMainCamera},
                {"SocialView", UiElementType::Social, UiCanvasType::Default},
                {"CaringView", UiElementType::Caring, UiCanvasType::Default},
            });
            // These add to the overlay entries the provider already has: the top bar is not listed
            // here, yet test views show it.
            installer.Provider->AddUiOverlayObject({"CurrencyOverlay", UiOverlayElementType::Currency});
            installer.Provider->AddUiOverlayObject({"HeaderOverlay", UiOverlayElementType::StateHeader});
            // Comes last so that `configure` sees the full list, for instance to add a second
            // MainMenu entry. An empty function, the default, is skipped.
            if (configure) {
                configure(*installer.Provider);
            }
            rootProvider = installer.RootProvider;
            cameraCanvasRoot = &installer.CameraCanvasRootProvider->GetGameObject();
            screens = installer.Screens;
        });
        // This load's container is available only after the runner has finished. If the load
        // throws, this is not reached and `ui` keeps its earlier value.
        ui = Resolve<game::UiControlServices>();
    }

    template <class T> T* Resolve() { return runner.GetContainer()->Resolve<T>(); }

    // The view or overlay built from the template of that name, or nullptr.
    template <class T> T* ViewNamed(const std::string& templateName) {
        // Finds inactive objects too, so tests can inspect a view after it was hidden. Overlays
        // are built on first use, so nullptr can also tell that one has not been shown yet.
        engine::scene::GameObject* object = driver.Find(templateName);
        return object ? object->GetComponent<T>() : nullptr;
    }
    game::UiObjectView* View(const std::string& templateName) {
        return ViewNamed<game::UiObjectView>(templateName);
    }
    game::UiOverlayObjectView* Overlay(const std::string& templateName) {
        return ViewNamed<game::UiOverlayObjectView>(templateName);
    }
    engine::ui::CanvasGroup& RootGroup() { return rootProvider->GetRootCanvasGroup(); }

    // Declaration order matters: the scene is built on the loop, and the event system, driver and
    // runner on the scene. Members are constructed from top to bottom and destroyed in reverse, so
    // the loop and the scene outlive what refers to them.
    engine::FrameLoop loop;
    engine::platform::Platform platform;
    engine::scene::Scene scene{loop};
    engine::ui::EventSystem events{scene};
    engine::testing::UiDriver driver{scene};
    engine::di::SceneRunner runner{scene};
    // Set by each Load and not owned; pointers a test took before a reload belong to the earlier
    // load.
    game::UiControlServices* ui = nullptr;
    game::UiObjectRootProvider* rootProvider = nullptr;
    engine::scene::GameObject* cameraCanvasRoot = nullptr;
    game::GameScreenController* screens = nullptr;
};

} // namespace uiframetest
