#pragma once

namespace engine::scene {
class GameObject;
}

namespace scene {

// The shared error pop-up: a canvas in front of everything with a dimming blocker and a panel holding
// Header, Description, TryAgainButton and CloseButton, which call the ErrorPopUpHandler on the root.
void BuildErrorPopUpTemplate(engine::scene::GameObject& root);

} // namespace scene
