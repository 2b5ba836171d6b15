#pragma once

namespace engine::scene {
class GameObject;
}

namespace scene {

// The top bar overlay (TopButtons; inherits transitions): inside the safe area, a bar across the top
// with BackButton on the left and MenuButton on the right.
void BuildTopButtonsOverlayTemplate(engine::scene::GameObject& root);

} // namespace scene
