#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

#include <string>

namespace game {

// One friend of the social screen: the name, and for a pending request the accept and ignore buttons.
// Accepting or ignoring only closes the slot: the backend has no function for either.
class FriendSlot : public engine::scene::Component {
public:
    // Authored.
    void SetParts(engine::ui::Label* nameText, engine::scene::GameObject* acceptIgnoreGroup) {
        _nameText = nameText;
        _acceptIgnoreGroup = acceptIgnoreGroup;
    }

    // Shows the name; the accept/ignore buttons only for a request not accepted yet.
    void Intialize(const std::string& name, bool accepted);
    void Accept();
    void Ignore();
    // Destroys the slot.
    void Close();

private:
    engine::scene::Handle<engine::ui::Label> _nameText;
    engine::scene::Handle<engine::scene::GameObject> _acceptIgnoreGroup;
};

} // namespace game
