#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace engine::ui {
class Image;
class Label;
} // namespace engine::ui

namespace game {

// One price line of the unlock panel: its text and its currency picture.
class RequirementsSlot : public engine::scene::Component {
public:
    // Editor values.
    void SetParts(engine::ui::Label* text, engine::ui::Image* icon);

    // The icon is hidden when there is no picture.
    void Initialize(const std::string& text, const engine::ui::SpriteHandle& icon);

private:
    engine::scene::Handle<engine::ui::Label> _text;
    engine::scene::Handle<engine::ui::Image> _icon;
};

} // namespace game
