/*
 * Assembles the components that turn a bare object into a full-screen view or overlay. Both
 * functions start with a stretched rect, a canvas, a raycaster and a canvas group, and then add
 * the component that carries the view's or overlay's type. The caller fills in the content
 * afterwards, through the returned reference.
 */
#include "scene/UIControl/RootViews.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UI/Helpers/SafeArea.h"
#include "game/UIControl/UiOverlayObjectView.h"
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

engine::scene::GameObject& AddTopBarOverlay(engine::scene::GameObject& root, game::UiOverlayElementType type,
                                            float barHeight) {
    AddRect(root, RectPlacement::Stretch());
    root.AddComponent<engine::ui::Canvas>();
    root.AddComponent<engine::ui::GraphicRaycaster>();
    root.AddComponent<engine::ui::CanvasGroup>();
    auto& overlay = root.AddComponent<game::UiOverlayObjectView>();
    overlay.UiOverlayElementType = type;
    overlay.InheritTransitionAnimation = true;

    // The root stays full-screen and only this child takes the SafeArea component, so the bar's
    // position follows the safe area.
    engine::scene::GameObject& safeArea = CreateRectChild(root, "SafeArea", RectPlacement::Stretch());
    safeArea.AddComponent<game::SafeArea>();
    // The x anchors run from 0 to 1, so the size's 0 adds no width: a barHeight of 100 gives a
    // strip 100 high and as wide as the safe area.
    return CreateRectChild(safeArea, "Bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, barHeight}});
}

} // namespace scene
