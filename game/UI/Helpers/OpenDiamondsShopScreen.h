/*
 * Declares the component that links a button's click to the shop screen, with the names of the
 * screen kind and page it asks for.
 */
#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

namespace game {

class GameScreenController;

// A button that opens the shop on its diamond page.
class OpenDiamondsShopScreen : public engine::scene::Component {
public:
    static constexpr const char* ShopGameScreenKind = "ShopGameScreen";
    static constexpr const char* DiamondsPage = "Diamonds";

    // Editor value.
    void SetButton(engine::ui::Button* button) { _button = button; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;

private:
    void OnClick();

    engine::scene::Handle<engine::ui::Button> _button;
    GameScreenController* _gameScreenController = nullptr;
    // Held as a member because the handler captures this: the subscription must not outlive the
    // component.
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _clickConnection;
};

} // namespace game
