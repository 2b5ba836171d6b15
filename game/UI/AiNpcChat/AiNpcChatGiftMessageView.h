#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"

#include <optional>
#include <string>

namespace game {

// A gift bubble of the transcript: the given item's icon.
class AiNpcChatGiftMessageView : public engine::scene::Component {
public:
    // Authored.
    void SetIcon(engine::ui::Image* icon) { _icon = icon; }

    // Shows the icon of that name; none leaves the image without a sprite.
    void Setup(const std::optional<std::string>& iconName);
    std::string IconName() const;

private:
    engine::scene::Handle<engine::ui::Image> _icon;
};

} // namespace game
