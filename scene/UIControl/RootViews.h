#pragma once

#include "game/UIControl/UiElementType.h"
#include "game/UIControl/UiObjectView.h"
#include "game/UIControl/UiOverlayElementType.h"
#include "game/UIControl/UiTransitionType.h"

#include <vector>

namespace engine::scene {
class GameObject;
}

namespace scene {

// Makes `root` a full-screen root view of that type: a canvas with a raycaster, a canvas group and the
// UiObjectView, showing the overlays listed.
game::UiObjectView& AddRootView(engine::scene::GameObject& root, game::UiElementType type,
                                game::UiTransitionType transition = game::UiTransitionType::FadeIn,
                                std::vector<game::UiOverlayElementType> overlays = {});

// Makes `root` a full-screen overlay of that type that inherits the views' transitions, with a bar of
// `barHeight` across the top of its safe area ("SafeArea/Bar"), which it answers.
engine::scene::GameObject& AddTopBarOverlay(engine::scene::GameObject& root, game::UiOverlayElementType type,
                                            float barHeight);

} // namespace scene
