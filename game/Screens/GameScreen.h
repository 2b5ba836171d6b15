#pragma once

#include <memory>

namespace engine::di {
class Injector;
}

namespace game {

class CameraController;
class GameScreenController;
class TopButtonsServices;
class UiControlServices;

// The base of every navigation state: a plain object made by whoever navigates and injected by the
// screen controller. A screen holds no state between uses; every navigation makes a fresh one.
class GameScreen : public std::enable_shared_from_this<GameScreen> {
public:
    virtual ~GameScreen() = default;

    // Called when the screen becomes active; `oldGameScreen` was active before (null at the first screen).
    virtual void Show(GameScreen* oldGameScreen);
    // Called when the screen stops being active.
    virtual void Hide();
    // The screen to pass on to instead of this one, or null to stay. Asked after injection.
    virtual std::shared_ptr<GameScreen> TryGetSkippedGameScreen();

    // Kinds that add collaborators override this and call the base first.
    virtual void Inject(engine::di::Injector& injector);

    GameScreenController* gameScreenController = nullptr;
    // Null when the container binds none (screens that need no UI or camera).
    UiControlServices* uiControlServices = nullptr;
    TopButtonsServices* topButtonsServices = nullptr;
    CameraController* cameraController = nullptr;

protected:
    // The collaborators above, for kinds that use them; each throws std::logic_error naming the service
    // when the container binds none.
    UiControlServices& UiControl() const;
    TopButtonsServices& TopButtons() const;
    CameraController& Cameras() const;
};

} // namespace game
