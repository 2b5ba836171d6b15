#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine::ui {
class Button;
class InputField;
} // namespace engine::ui

namespace game {

class GameScreenController;
class UserNameServices;

// The user-name entry: confirming sets the typed name; an accepted name leads to the survey, a refused
// (empty) one changes nothing.
class UserNameDisplayView : public engine::scene::Component {
public:
    // Editor values.
    void SetParts(engine::ui::InputField* nameInputField, engine::ui::Button* confirmButton);

    void Inject(engine::di::Injector& injector) override;
    // Adds the confirm handler to the confirm button's click.
    void OnInjected() override;

    void OnConfirm();

private:
    GameScreenController* _gameScreenController = nullptr;
    UserNameServices* _userNameServices = nullptr;
    engine::scene::Handle<engine::ui::InputField> _nameInputField;
    engine::scene::Handle<engine::ui::Button> _confirmButton;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _confirmConnection;
};

} // namespace game
