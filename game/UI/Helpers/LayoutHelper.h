#pragma once

namespace engine::ui {
class RectTransform;
}

namespace game {

class LayoutHelper {
public:
    // Rebuilds the layout now: of every direct child of `root` in child order, then of `root` itself.
    static void RefreshLayoutGroupsImmediateRecursive(engine::ui::RectTransform& root);
};

} // namespace game
