/*
 * Turns the decoration editor on and off. Show selects the camera and view, opens the editor and
 * hides the companion; Hide reverses all but the root view, which is left for the next screen to
 * set.
 */
#include "game/Screens/DecorationEditGameScreen.h"

#include "engine/di/Container.h"
#include "game/CameraControl/CameraController.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/UI/Decorations/DecorationEditController.h"
#include "game/UIControl/UiControlServices.h"

namespace game {

void DecorationEditGameScreen::Inject(engine::di::Injector& injector) {
    GameScreen::Inject(injector);
    _decorationEditController = injector.Resolve<DecorationEditController>();
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
}

void DecorationEditGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    Cameras().SwitchActiveCamera(CameraType::DecorationEdit);
    UiControl().DisplayRootUi(UiElementType::DecorationEdit);
    _decorationEditController->Show();
    _npcSelectionServices->HideNpc();
}

// The controller also calls this after a Show that threw, so the editor may be hidden and the
// companion shown without the matching calls having run.
void DecorationEditGameScreen::Hide() {
    Cameras().SwitchActiveCamera(CameraType::Default);
    _decorationEditController->Hide();
    _npcSelectionServices->ShowNpc();
}

} // namespace game
