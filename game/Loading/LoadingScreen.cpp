/*
 * Keeps the listed room elements inactive from injection until the start-up sign-in attempt ends,
 * then shows them and deactivates the cover. The list must be filled before OnInjected, because
 * hiding walks it once, and Inject must come first, since OnInjected uses the facade it resolves.
 */
#include "game/Loading/LoadingScreen.h"

#include "engine/di/Container.h"
#include "game/Authentication/IOrvellsFirebaseAuth.h"

namespace game {

void LoadingScreen::SetRoomElementsHiddenOnLoad(const std::vector<engine::scene::GameObject*>& elements) {
    _roomElementsHiddenOnLoad.assign(elements.begin(), elements.end());
}

void LoadingScreen::Inject(engine::di::Injector& injector) {
    _firebaseAuth = injector.Resolve<IOrvellsFirebaseAuth>();
}

void LoadingScreen::OnInjected() {
    // The lambda captures this, so the connection is held in a member and ends with the component.
    _startupAuthAttempted = _firebaseAuth->StartupAuthAttemptedEvent().Subscribe(
        [this](const void*, const engine::EmptyArgs&) { OnStartupAuthAttempted(); });
    SetRoomElementsActive(false);
}

void LoadingScreen::OnStartupAuthAttempted() {
    SetRoomElementsActive(true);
    GetGameObject().SetActive(false);
}

void LoadingScreen::SetRoomElementsActive(bool active) {
    for (const auto& element : _roomElementsHiddenOnLoad) {
        if (engine::scene::GameObject* object = element.Get()) {
            object->SetActive(active);
        }
    }
}

} // namespace game
