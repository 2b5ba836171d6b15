#include "scene/UIControl/RootViews.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "scene/UI/UiBuilders.h"

#include <utility>

namespace scene {

game::UiObjectView& AddRootView(engine::scene::GameObject& root, game::UiElementType type,
                                game::UiTransitionType transition,
                                std::vector<game::UiOverlayElementType> overlays) {
    AddRect(root, RectPlacement::Stretch());
    root.AddComponent<engine::ui::Canvas>();
    root.AddComponent<engine::ui::GraphicRaycaster>();
    root.AddComponent<engine::ui::CanvasGroup>();
    auto& view = root.AddComponent<game::UiObjectView>();
    view.UiElementType = type;
    view.UiTransitionType = transition;
    view.ActiveUiOverlays = std::move(overlays);
    return view;
}

} // namespace scene
