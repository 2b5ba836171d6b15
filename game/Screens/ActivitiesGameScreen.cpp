/*
 * Runs the activities screen: Show puts up its view, picks the camera by the screen it came from
 * and listens to the back button, and Hide stops listening. The two must stay paired, since Hide
 * removes the subscription that Show adds.
 */
#include "game/Screens/ActivitiesGameScreen.h"

#include "game/CameraControl/CameraController.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/Screens/Helpers/GameScreenKinds.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UIControl/UiControlServices.h"

#include <typeinfo>

namespace game {

namespace {
constexpr const char* ChatKindName = "AiNpcChatGameScreen";

// Whether the screen is a chat screen.
bool IsChatScreen(const GameScreen* screen) {
    if (!screen || !GameScreenFactory::IsKnown(ChatKindName)) {
        return false;
    }
    // Made just to compare types, and neither injected nor shown. The comparison is exact, so a
    // class derived from the chat screen would not count as chat.
    const std::shared_ptr<GameScreen> chat = GameScreenFactory::Create(ChatKindName);
    return typeid(*screen) == typeid(*chat);
}
} // namespace

void ActivitiesGameScreen::Show(GameScreen* oldGameScreen) {
    UiControl().DisplayRootUi(UiElementType::Activities);
    if (IsChatScreen(oldGameScreen)) {
        Cameras().SwitchActiveCamera(CameraType::NpcChatView);
    }
    TopButtons().SetButtonsVisibility(TopButtonVisibilityArgs(true, false));
    TopButtons().BackButtonPressedEvent().Subscribe(this, &ActivitiesGameScreen::OnBackButtonPressed);
}

void ActivitiesGameScreen::Hide() {
    TopButtons().BackButtonPressedEvent().Unsubscribe(this, &ActivitiesGameScreen::OnBackButtonPressed);
}

void ActivitiesGameScreen::OnBackButtonPressed(TopButtonsServices* /*sender*/,
                                               const engine::EmptyArgs& /*args*/) {
    // The controller calls Hide on this screen during this call, so the handler is unsubscribed
    // while it is still running. The controller's list of retired screens keeps the object alive
    // meanwhile.
    gameScreenController->ShowGameScreen(GameScreenKinds::Game().AiNpcChat());
}

} // namespace game
