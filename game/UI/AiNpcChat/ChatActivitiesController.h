/*
 * Holds an authored button as a scene handle, the screen controller as a plain pointer that starts
 * null, and the click subscription as a scoped connection, with overrides for injection, for the
 * step after it and for destruction.
 */
#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

namespace game {

class GameScreenController;

// The chat's activities button: opens the activities screen.
class ChatActivitiesController : public engine::scene::Component {
public:
    // Authored.
    void SetButton(engine::ui::Button* button) { _button = button; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

private:
    void OpenActivities();

    engine::scene::Handle<engine::ui::Button> _button;
    GameScreenController* _gameScreenController = nullptr;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _clicked;
};

} // namespace game
