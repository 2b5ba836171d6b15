/*
 * Fills one friend row; both buttons end in Close, which destroys the row's whole game object, so
 * the slot must not be used afterwards.
 */
#include "game/UI/Social/FriendSlot.h"

#include "engine/scene/Scene.h"

namespace game {

void FriendSlot::Intialize(const std::string& name, bool accepted) {
    if (auto* label = _nameText.Get()) {
        label->SetText(name);
    }
    if (auto* group = _acceptIgnoreGroup.Get()) {
        group->SetActive(!accepted);
    }
}

void FriendSlot::Accept() {
    Close();
}

void FriendSlot::Ignore() {
    Close();
}

void FriendSlot::Close() {
    GetScene().Destroy(GetGameObject());
}

} // namespace game
