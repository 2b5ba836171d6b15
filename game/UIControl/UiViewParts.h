#pragma once

#include <string_view>

namespace engine::scene {
class GameObject;
}
namespace engine::ui {
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
} // namespace engine::ui

namespace game {

// The canvas, raycaster and canvas group that a root view or an overlay finds on its own object.
struct UiViewParts {
    engine::ui::Canvas* Canvas = nullptr;
    engine::ui::GraphicRaycaster* Raycaster = nullptr;
    engine::ui::CanvasGroup* Group = nullptr;

    // Throws std::logic_error naming the object and `viewKind` when one is missing.
    static UiViewParts Find(engine::scene::GameObject& object, std::string_view viewKind);
    // Canvas and raycaster off, alpha 0: invisible until shown.
    void Hide() const;
};

} // namespace game
