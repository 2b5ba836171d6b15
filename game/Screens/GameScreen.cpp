/*
 * Supplies the default behaviour and the shared services of the screens. The base Show and Hide do
 * nothing and the base never skips, so a kind overrides just what it needs.
 */
#include "game/Screens/GameScreen.h"

#include "engine/di/Container.h"
#include "game/CameraControl/CameraController.h"
#include "game/Screens/GameScreenController.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UIControl/UiControlServices.h"

#include <stdexcept>
#include <string>

namespace game {

void GameScreen::Show(GameScreen* /*oldGameScreen*/) {}

void GameScreen::Hide() {}

std::shared_ptr<GameScreen> GameScreen::TryGetSkippedGameScreen() {
    return nullptr;
}

void GameScreen::Inject(engine::di::Injector& injector) {
    // Resolved as required, while the three services below may be absent; a missing one matters
    // only once a screen asks for it through its accessor.
    gameScreenController = injector.Resolve<GameScreenController>();
    uiControlServices = injector.TryResolve<UiControlServices>();
    topButtonsServices = injector.TryResolve<TopButtonsServices>();
    cameraController = injector.TryResolve<CameraController>();
}

namespace {
// Turns a missing binding into an error that names the service, in place of a null dereference
// somewhere in a screen's Show.
template <class T> T& Checked(T* service, const char* name) {
    if (!service) {
        throw std::logic_error(std::string("This screen needs `") + name + "`, which is not bound");
    }
    return *service;
}
} // namespace

UiControlServices& GameScreen::UiControl() const {
    return Checked(uiControlServices, "UiControlServices");
}

TopButtonsServices& GameScreen::TopButtons() const {
    return Checked(topButtonsServices, "TopButtonsServices");
}

CameraController& GameScreen::Cameras() const {
    return Checked(cameraController, "CameraController");
}

} // namespace game
