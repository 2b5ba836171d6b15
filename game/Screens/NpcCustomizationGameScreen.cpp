/*
 * Shows the outfit UI with a closer camera, and offers a rule for passing the screen over. The
 * rule reads the injected services, so it can run only after Inject; it does not depend on Show.
 */
#include "game/Screens/NpcCustomizationGameScreen.h"

#include "engine/di/Container.h"
#include "game/CameraControl/CameraController.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/NpcVisual/Customization/NpcCustomizationServices.h"
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "game/UIControl/UiControlServices.h"

namespace game {

void NpcCustomizationGameScreen::Inject(engine::di::Injector& injector) {
    GameScreen::Inject(injector);
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _npcCustomizationServices = injector.Resolve<NpcCustomizationServices>();
    _gameScreenHelper = injector.Resolve<GameScreenHelper>();
}

void NpcCustomizationGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    UiControl().DisplayRootUi(UiElementType::NpcCustomization);
    Cameras().SwitchActiveCamera(CameraType::NpcTopHalf);
}

void NpcCustomizationGameScreen::Hide() {
    Cameras().SwitchActiveCamera(CameraType::Default);
}

std::shared_ptr<GameScreen> NpcCustomizationGameScreen::TryGetSkippedGameScreen() {
    // With _canSkip false the services are not asked at all. With it true, one equipped item is
    // enough to move on, while an empty list gives null and the screen stays.
    if (_canSkip &&
        !_npcCustomizationServices->GetNpcCustomizationData(_npcSelectionServices->GetSelectedNpcId())
             .EquippedUnlockables.empty()) {
        return _gameScreenHelper->GetPostCustomizationGameScreen();
    }
    return nullptr;
}

} // namespace game
