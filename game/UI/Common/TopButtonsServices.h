#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "game/UI/Common/TopButtonVisibilityArgs.h"

#include <optional>

namespace engine::di {
class Injector;
}

namespace game {

class GameScreenController;
class TopButtonsView;

// The shared top bar. Each screen sets which buttons show; the setting stays until another screen sets
// it, and one made before the view registered is applied when it registers. The back button has no
// fixed target: it raises BackButtonPressedEvent, which the owner of "back" on the current screen
// subscribes to while it is active. The menu button opens the main menu.
class TopButtonsServices {
public:
    static constexpr const char* MainMenuGameScreenKind = "MainMenuGameScreen";

    void Inject(engine::di::Injector& injector);

    // Remembers the view and listens to its buttons; a later view replaces it.
    void RegisterButtons(TopButtonsView& view);
    void SetButtonsVisibility(const TopButtonVisibilityArgs& args);

    // Sender: the service.
    engine::Event<engine::EmptyArgs, TopButtonsServices>& BackButtonPressedEvent() {
        return _backButtonPressedEvent;
    }
    TopButtonsView* GetTopButtonsView() const { return _topButtonsView.Get(); }

private:
    void ApplyVisibility();
    void OnBackButtonPressed();
    void OnMenuButtonPressed();

    GameScreenController* _gameScreenController = nullptr;
    engine::scene::Handle<TopButtonsView> _topButtonsView;
    std::optional<TopButtonVisibilityArgs> _visibility;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _backConnection;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _menuConnection;
    engine::Event<engine::EmptyArgs, TopButtonsServices> _backButtonPressedEvent;
};

} // namespace game
