#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

#include <string>

namespace game {

// One row of the memories list.
class MemoriesSlot : public engine::scene::Component {
public:
    // Authored.
    void SetDescriptionText(engine::ui::Label* text) { _descriptionText = text; }

    // (Spelled so.)
    void Intialize(const std::string& description);

private:
    engine::scene::Handle<engine::ui::Label> _descriptionText;
};

} // namespace game
