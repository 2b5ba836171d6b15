#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine::ui {
class Button;
}

namespace game {

class TopButtonsServices;

// The top bar's overlay: a back button and a menu button. Registers itself with TopButtonsServices when
// injected.
class TopButtonsView : public engine::scene::Component {
public:
    // Editor values.
    engine::scene::Handle<engine::ui::Button> BackButton;
    engine::scene::Handle<engine::ui::Button> MenuButton;

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;

private:
    TopButtonsServices* _topButtonsServices = nullptr;
};

} // namespace game
