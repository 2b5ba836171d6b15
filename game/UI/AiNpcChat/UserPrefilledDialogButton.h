#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <functional>
#include <string>

namespace game {

// One quick reply: a button whose press calls its action with the label's text.
class UserPrefilledDialogButton : public engine::scene::Component {
public:
    using Action = std::function<void(const std::string&)>;

    // Authored.
    void SetParts(engine::ui::Button* button, engine::ui::Label* text);

    // Sets the action; the label becomes two line breaks and the layout is rebuilt.
    void Initialize(Action onClickAction);
    void SetText(const std::string& text);
    // No action, the label two line breaks, the layout rebuilt.
    void Clear();
    std::string GetText() const;

    void OnInjected() override;
    void OnDestroy() override;

private:
    void RebuildLayout(bool cycleActive);

    engine::scene::Handle<engine::ui::Button> _button;
    engine::scene::Handle<engine::ui::Label> _text;
    Action _onClickAction;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _clicked;
};

} // namespace game
