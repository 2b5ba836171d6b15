/*
 * Forces an immediate layout rebuild of a rectangle and its direct children.
 */
#include "game/UI/Helpers/LayoutHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace game {

void LayoutHelper::RefreshLayoutGroupsImmediateRecursive(engine::ui::RectTransform& root) {
    engine::scene::GameObject& object = root.GetGameObject();
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        if (auto* child = object.GetChild(i).GetComponent<engine::ui::RectTransform>()) {
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*child);
        }
    }
    // The root goes last so that its layout can use the sizes its children have just settled on.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
}

} // namespace game
