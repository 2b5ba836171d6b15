#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

#include <string>
#include <utility>

namespace game {

class GameScreenController;

// A button that switches to the screen kind named in editor data. Only kinds without constructor
// arguments can be named (see GameScreenFactory); a kind that is not known is logged as an error when
// the button is pressed.
class SwitchScreenButtonView : public engine::scene::Component {
public:
    // Editor value: the screen kind's name, for example "InventoryGameScreen".
    void SetTypeReference(std::string kindName) { _typeReference = std::move(kindName); }
    const std::string& GetTypeReference() const { return _typeReference; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;

private:
    void OnClick();

    std::string _typeReference;
    GameScreenController* _gameScreenController = nullptr;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _clickConnection;
};

} // namespace game
