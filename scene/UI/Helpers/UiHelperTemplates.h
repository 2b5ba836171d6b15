#pragma once

#include "scene/UI/UiBuilders.h"

#include <string>

namespace engine::scene {
class GameObject;
}

namespace scene {

// A diamond button that opens the shop on its diamond page.
void BuildOpenDiamondsShopButtonTemplate(engine::scene::GameObject& root);

// A progress bar that eases to its value: a non-interactable slider with a Fill image and a
// PercentageViewSmoothEffect (no wrapping, 1 unit per second; views set their own values).
void BuildSmoothedProgressBarTemplate(engine::scene::GameObject& root);

// A button under `parent` that switches to the screen kind `kindName` (a kind without constructor
// arguments), for the templates of views that hold one.
engine::ui::Button& AddSwitchScreenButton(engine::scene::GameObject& parent, std::string name,
                                          std::string kindName, const RectPlacement& placement,
                                          std::string caption = {},
                                          engine::ui::SpriteHandle sprite = nullptr);

} // namespace scene
