/*
 * Declares the component that registers the game's services with a dependency injection container.
 * The scene hands over its objects through the setters, which only store pointers, and the
 * container reaches the class through the IInstaller override. The private binding methods split
 * the work by area and share that container and the stored pointers. References therefore have to
 * be in place before the bindings that need them are resolved.
 */
#pragma once

#include "engine/di/Container.h"
#include "engine/scene/Component.h"

namespace game {

// Forward declarations are enough here because the class only stores and passes pointers to these
// types. Code that dereferences one needs the full definition.
class AdsSettings;
class CameraController;
class GameScreenController;
class ItemTemplateScriptableObjectProvider;
class NpcAnimationPresetProvider;
class NpcScriptableObjectProvider;
class UiObjectCameraCanvasRootProvider;
class UiObjectProvider;
class UiObjectRootProvider;

// Binds the game's services by area. The scene sets the references to the objects it already holds; a
// missing one is reported when its binding is resolved.
class GlobalBindsInstaller : public engine::scene::Component, public engine::di::IInstaller {
public:
    // The container is passed by reference, so bindings go into the caller's own container and the
    // installer keeps no copy of it.
    void InstallBindings(engine::di::Container& container) override;

    // Scene references.
    void SetUiObjectProvider(UiObjectProvider* provider) { _uiObjectProvider = provider; }
    // Like the other setters, this replaces the earlier pointer without a check, and passing null
    // puts the field back to its unset state.
    void SetUiObjectRootProvider(UiObjectRootProvider* provider) { _uiObjectRootProvider = provider; }
    void SetUiObjectCameraCanvasRootProvider(UiObjectCameraCanvasRootProvider* provider) {
        _uiObjectCameraCanvasRootProvider = provider;
    }
    void SetItemTemplateProvider(ItemTemplateScriptableObjectProvider* itemTemplateProvider) {
        _itemTemplateProvider = itemTemplateProvider;
    }
    void SetNpcScriptableObjectProvider(NpcScriptableObjectProvider* npcScriptableObjectProvider) {
        _npcScriptableObjectProvider = npcScriptableObjectProvider;
    }
    void SetAdsSettings(AdsSettings* adsSettings) { _adsSettings = adsSettings; }
    void SetNpcAnimationPresetProvider(NpcAnimationPresetProvider* npcAnimationPresetProvider) {
        _npcAnimationPresetProvider = npcAnimationPresetProvider;
    }
    void SetCameraController(CameraController* cameraController) { _cameraController = cameraController; }
    void SetGameScreenController(GameScreenController* gameScreenController) {
        _gameScreenController = gameScreenController;
    }

private:
    // Private, so code outside the class cannot install one area alone. Each method takes the
    // container as an argument instead of reading it from a field.
    void BindAnalytics(engine::di::Container& container);
    void BindUnlockables(engine::di::Container& container);
    void BindCustomizations(engine::di::Container& container);
    void BindActivities(engine::di::Container& container);
    void BindSelections(engine::di::Container& container);
    void BindInventory(engine::di::Container& container);
    void BindScenery(engine::di::Container& container);
    void BindShops(engine::di::Container& container);
    void BindUI(engine::di::Container& container);
    void BindShopPreviews(engine::di::Container& container);
    void BindNotifications(engine::di::Container& container);
    void BindCaring(engine::di::Container& container);
    void BindNpcUnlockables(engine::di::Container& container);
    void BindAds(engine::di::Container& container);
    void BindSocials(engine::di::Container& container);
    void BindTutorials(engine::di::Container& container);
    void BindDebug(engine::di::Container& container);
    void BindFeedback(engine::di::Container& container);
    void BindRewards(engine::di::Container& container);
    void BindCurrency(engine::di::Container& container);
    void BindNpcEssentials(engine::di::Container& container);
    void BindCameras(engine::di::Container& container);
    void BindOwn(engine::di::Container& container);

    // Plain pointers that start as null, meaning not set. Destroying the installer does not delete
    // their targets, so those objects must stay alive for as long as anything uses them through
    // these fields.
    UiObjectProvider* _uiObjectProvider = nullptr;
    UiObjectRootProvider* _uiObjectRootProvider = nullptr;
    UiObjectCameraCanvasRootProvider* _uiObjectCameraCanvasRootProvider = nullptr;
    ItemTemplateScriptableObjectProvider* _itemTemplateProvider = nullptr;
    NpcScriptableObjectProvider* _npcScriptableObjectProvider = nullptr;
    AdsSettings* _adsSettings = nullptr;
    NpcAnimationPresetProvider* _npcAnimationPresetProvider = nullptr;
    CameraController* _cameraController = nullptr;
    GameScreenController* _gameScreenController = nullptr;
};

} // namespace game
