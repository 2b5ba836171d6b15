#include "game/Screens/NpcSelectGameScreen.h"

#include "engine/di/Container.h"
#include "game/CameraControl/CameraController.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "game/UIControl/UiControlServices.h"

namespace game {

void NpcSelectGameScreen::Inject(engine::di::Injector& injector) {
    GameScreen::Inject(injector);
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _gameScreenHelper = injector.Resolve<GameScreenHelper>();
}

void NpcSelectGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    UiControl().DisplayRootUi(UiElementType::NpcSelect);
    Cameras().SwitchActiveCamera(CameraType::NpcTopHalf);
}

void NpcSelectGameScreen::Hide() {
    _npcSelectionServices->TryUndoUnconfirmedSelection();
    Cameras().SwitchActiveCamera(CameraType::Default);
}

std::shared_ptr<GameScreen> NpcSelectGameScreen::TryGetSkippedGameScreen() {
    if (_canSkip && _npcSelectionServices->UserHasUnlockedNpcSelected()) {
        return _gameScreenHelper->GetNpcSelectedScreen(false, true);
    }
    return nullptr;
}

} // namespace game
