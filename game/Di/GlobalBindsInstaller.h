#pragma once

#include "engine/di/Container.h"
#include "engine/scene/Component.h"

namespace game {

class CameraController;

// Binds the game's services by area. The scene sets the references to the objects it already holds.
class GlobalBindsInstaller : public engine::scene::Component, public engine::di::IInstaller {
public:
    void InstallBindings(engine::di::Container& container) override;

    // Scene references.
    void SetCameraController(CameraController* cameraController) { _cameraController = cameraController; }

private:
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

    CameraController* _cameraController = nullptr;
};

} // namespace game
