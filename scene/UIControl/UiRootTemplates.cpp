/*
 * Builds the two canvas roots that the game's views are placed under. Each root carries a provider
 * component that is told which rect is the parent for new views. The main root splits its content
 * into separate containers and wires them into its provider and into the connection check, so the
 * containers have to exist before those setters run.
 */
#include "scene/UIControl/UiRootTemplates.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ConnectionCheck/CheckConnectionComponent.h"
#include "game/UIControl/UiObjectCameraCanvasRootProvider.h"
#include "game/UIControl/UiObjectProvider.h"
#include "game/UIControl/UiObjectRootProvider.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UiFrameTemplates.h"

namespace scene {

namespace {

constexpr int MainRootSortingOrder = 0;
// Lower than MainRootSortingOrder, which keeps the camera canvas behind the main root: -2 sorts
// before 0.
constexpr int CameraCanvasSortingOrder = -2;

} // namespace

void BuildUiRootTemplate(engine::scene::GameObject& root) {
    AddRect(root, RectPlacement::Stretch());
    root.AddComponent<engine::ui::Canvas>().SetSortingOrder(MainRootSortingOrder);
    root.AddComponent<engine::ui::GraphicRaycaster>();
    root.AddComponent<game::UiObjectProvider>().SetUiOverlayObjects(UiFrameOverlayTemplates());
    auto& rootProvider = root.AddComponent<game::UiObjectRootProvider>();

    engine::scene::GameObject& views = CreateRectChild(root, "Views", RectPlacement::Stretch());
    // The group sits on Views alone, not on the root, so fading it leaves the sibling Overlays and
    // PopUps visible.
    auto& viewsGroup = views.AddComponent<engine::ui::CanvasGroup>();
    engine::scene::GameObject& overlays = CreateRectChild(root, "Overlays", RectPlacement::Stretch());
    engine::scene::GameObject& popUps = CreateRectChild(root, "PopUps", RectPlacement::Stretch());
    rootProvider.SetParent(views.GetComponent<engine::ui::RectTransform>());
    rootProvider.SetOverlayParent(overlays.GetComponent<engine::ui::RectTransform>());
    rootProvider.SetCanvasGroup(&viewsGroup);

    engine::scene::GameObject& check = root.GetScene().CreateObject("ConnectionCheck", &root);
    auto& connection = check.AddComponent<game::CheckConnectionComponent>();
    // The pop-up is given by template name, so this name must stay registered in
    // RegisterUiFrameTemplates.
    connection.SetErrorPopUpTemplate(ErrorPopUpTemplateName);
    connection.SetHeader("No Internet Connection");
    connection.SetDescription("Please check your internet connection and restart the game.");
    connection.SetParentCanvas(&popUps);
}

void BuildUiCameraCanvasTemplate(engine::scene::GameObject& root) {
    auto& rect = AddRect(root, RectPlacement::Stretch());
    root.AddComponent<engine::ui::Canvas>().SetSortingOrder(CameraCanvasSortingOrder);
    root.AddComponent<engine::ui::GraphicRaycaster>();
    // This root has no child containers: its own rect is the parent, so views go directly beneath
    // it.
    root.AddComponent<game::UiObjectCameraCanvasRootProvider>().SetParent(&rect);
}

} // namespace scene
