/*
 * Runs LayoutHelper on its own rectangle whenever the component is enabled; an object without a
 * RectTransform is left alone.
 */
#include "game/UI/Helpers/AutoRefreshLayoutRecursiveOnEnable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/Helpers/LayoutHelper.h"

namespace game {

void AutoRefreshLayoutRecursiveOnEnable::OnEnable() {
    if (auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>()) {
        LayoutHelper::RefreshLayoutGroupsImmediateRecursive(*rect);
    }
}

} // namespace game
