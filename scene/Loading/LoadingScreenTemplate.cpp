/*
 * Builds the loading cover on a root object: a dark full-screen image and a label on a canvas with
 * its own sorting order.
 */
#include "scene/Loading/LoadingScreenTemplate.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Loading/LoadingScreen.h"
#include "scene/UI/UiBuilders.h"

namespace scene {

namespace {
// Raising this past the error pop-up's order would let the cover hide a start-up error.
constexpr int LoadingCoverSortingOrder = 90;
} // namespace

void BuildLoadingScreenTemplate(engine::scene::GameObject& root) {
    AddRect(root, RectPlacement::Stretch());
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(LoadingCoverSortingOrder);
    root.AddComponent<engine::ui::GraphicRaycaster>();
    root.AddComponent<engine::ui::Image>().SetColor({0.1f, 0.1f, 0.15f, 1});
    CreateLabel(root, "LoadingText", "Loading...", 56, RectPlacement::Centered({960, 120}));
    root.AddComponent<game::LoadingScreen>();
}

} // namespace scene
