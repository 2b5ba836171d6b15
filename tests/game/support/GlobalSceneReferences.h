/*
 * Builds a small scene with the components that the global installer needs and passes their
 * addresses to it. The constructor creates the objects UiRoot, Content, Cameras and Screens, adds
 * the components and keeps raw pointers to those the installer takes; Apply then hands these
 * pointers over. Call Apply before the installer is installed in a container, as
 * GameBindingsTestOver::Run does. The components live in the scene, so this object must outlive
 * whatever resolves them.
 */
#pragma once

#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Ads/AdsSettings.h"
#include "game/CameraControl/CameraController.h"
#include "game/Di/GlobalBindsInstaller.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "game/NpcSelection/NpcScriptableObjectProvider.h"
#include "game/NpcVisual/Expressions/NpcAnimationPresetProvider.h"
#include "game/Screens/GameScreenController.h"
#include "game/UIControl/UiObjectCameraCanvasRootProvider.h"
#include "game/UIControl/UiObjectProvider.h"
#include "game/UIControl/UiObjectRootProvider.h"

namespace testsupport {

// The scene objects that GlobalBindsInstaller references, bare, in a scene of their own: for tests of the
// bindings that run the container without the game's scene. Declare it before the container.
class GlobalSceneReferences {
public:
    explicit GlobalSceneReferences(engine::FrameLoop& loop) : scene(loop) {
        engine::scene::GameObject& ui = scene.CreateObject("UiRoot");
        // One rectangle serves as the normal, overlay and camera-canvas parent, so none of the
        // three is left unset.
        auto& rect = ui.AddComponent<engine::ui::RectTransform>();
        uiObjectProvider = &ui.AddComponent<game::UiObjectProvider>();
        uiObjectRootProvider = &ui.AddComponent<game::UiObjectRootProvider>();
        uiObjectRootProvider->SetParent(&rect);
        uiObjectRootProvider->SetOverlayParent(&rect);
        // The canvas group goes straight to the root provider. The installer does not take it, so
        // no pointer to it is kept.
        uiObjectRootProvider->SetCanvasGroup(&ui.AddComponent<engine::ui::CanvasGroup>());
        uiObjectCameraCanvasRootProvider = &ui.AddComponent<game::UiObjectCameraCanvasRootProvider>();
        uiObjectCameraCanvasRootProvider->SetParent(&rect);
        engine::scene::GameObject& content = scene.CreateObject("Content");
        // The components on this object get no content here; a test that needs companion
        // definitions, for instance, fills the provider through its public pointer.
        itemTemplateProvider = &content.AddComponent<game::ItemTemplateScriptableObjectProvider>();
        npcScriptableObjectProvider = &content.AddComponent<game::NpcScriptableObjectProvider>();
        npcAnimationPresetProvider = &content.AddComponent<game::NpcAnimationPresetProvider>();
        adsSettings = &content.AddComponent<game::AdsSettings>();
        cameraController = &scene.CreateObject("Cameras").AddComponent<game::CameraController>();
        gameScreenController = &scene.CreateObject("Screens").AddComponent<game::GameScreenController>();
    }

    // Changes nothing in this object, so applying it to two installers makes them share the same
    // components.
    void Apply(game::GlobalBindsInstaller& installer) const {
        installer.SetUiObjectProvider(uiObjectProvider);
        installer.SetUiObjectRootProvider(uiObjectRootProvider);
        installer.SetUiObjectCameraCanvasRootProvider(uiObjectCameraCanvasRootProvider);
        installer.SetItemTemplateProvider(itemTemplateProvider);
        installer.SetNpcScriptableObjectProvider(npcScriptableObjectProvider);
        installer.SetNpcAnimationPresetProvider(npcAnimationPresetProvider);
        installer.SetAdsSettings(adsSettings);
        installer.SetCameraController(cameraController);
        installer.SetGameScreenController(gameScreenController);
    }

    // Declared first, so it exists before the constructor body creates objects in it. The pointers
    // below do not own what they refer to; the constructor replaces their null defaults, so Apply
    // passes on no null.
    engine::scene::Scene scene;
    game::UiObjectProvider* uiObjectProvider = nullptr;
    game::UiObjectRootProvider* uiObjectRootProvider = nullptr;
    game::UiObjectCameraCanvasRootProvider* uiObjectCameraCanvasRootProvider = nullptr;
    game::ItemTemplateScriptableObjectProvider* itemTemplateProvider = nullptr;
    game::NpcScriptableObjectProvider* npcScriptableObjectProvider = nullptr;
    game::NpcAnimationPresetProvider* npcAnimationPresetProvider = nullptr;
    game::AdsSettings* adsSettings = nullptr;
    game::CameraController* cameraController = nullptr;
    game::GameScreenController* gameScreenController = nullptr;
};

} // namespace testsupport
