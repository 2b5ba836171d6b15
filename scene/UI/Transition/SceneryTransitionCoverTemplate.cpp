/*
 * Builds the cover as a canvas with one stretched image, then hands that image and the fade
 * timings to the view on the root.
 */
#include "scene/UI/Transition/SceneryTransitionCoverTemplate.h"

#include "engine/ui/Canvas.h"
#include "game/UI/Transition/UiSceneryTransitionView.h"
#include "scene/UI/UiBuilders.h"

namespace scene {

namespace {

constexpr int CoverSortingOrder = -1;
constexpr float FadeSeconds = 0.5f;
constexpr float HoldSeconds = 0.2f;
// The last component is alpha: the tint is in place from the start, so a fade has to change
// nothing but the opacity.
constexpr glm::vec4 CoverColor{0.98f, 0.95f, 0.90f, 0.0f};

} // namespace

void BuildSceneryTransitionCoverTemplate(engine::scene::GameObject& root) {
    AddRect(root, RectPlacement::Stretch());
    root.AddComponent<engine::ui::Canvas>().SetSortingOrder(CoverSortingOrder);
    engine::scene::GameObject& background = CreateRectChild(root, "Background", RectPlacement::Stretch());
    auto& image = background.AddComponent<engine::ui::Image>();
    image.SetColor(CoverColor);
    image.SetRaycastTarget(false);

    auto& view = root.AddComponent<game::UiSceneryTransitionView>();
    view.SetTransitionFadeDuration(FadeSeconds);
    view.SetTransitionPostFadeHoldDuration(HoldSeconds);
    view.SetBackgroundImage(&image);
}

} // namespace scene
