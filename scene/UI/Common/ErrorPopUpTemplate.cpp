/*
 * Builds the error window under a given root: a canvas with its own sorting, a dimming layer and a
 * panel with two texts and two buttons. The ErrorPopUpHandler is added early but wired last, once
 * the parts it points to exist; both texts start empty.
 */
#include "scene/UI/Common/ErrorPopUpTemplate.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UI/Common/ErrorPopUpHandler.h"
#include "scene/UI/UiBuilders.h"

namespace scene {

namespace {

constexpr int PopUpSortingOrder = 100;

} // namespace

void BuildErrorPopUpTemplate(engine::scene::GameObject& root) {
    AddRect(root, RectPlacement::Stretch());
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    // Without the override, the sorting order set next would not lift the pop-up out of its parent
    // canvas's order.
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(PopUpSortingOrder);
    root.AddComponent<engine::ui::GraphicRaycaster>();
    auto& handler = root.AddComponent<game::ErrorPopUpHandler>();

    engine::scene::GameObject& blocker = CreateRectChild(root, "Blocker", RectPlacement::Stretch());
    blocker.AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0.6f});

    engine::scene::GameObject& panel = CreateRectChild(root, "Panel", RectPlacement::Centered({900, 760}));
    panel.AddComponent<engine::ui::Image>().SetSprite(
        engine::ui::MakeSprite("popup_panel", {256, 256}, {64, 64, 64, 64}));
    auto& header = CreateLabel(panel, "Header", "", 56, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 90}});
    auto& description =
        CreateLabel(panel, "Description", "", 40, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 40}, {-80, 300}});
    // Centred 200 to either side and 360 wide, the buttons span -380 to -20 and 20 to 380, which
    // leaves 40 between them.
    auto& tryAgain = CreateButton(panel, "TryAgainButton",
                                  {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-200, 60}, {360, 120}}, "Try again");
    auto& close =
        CreateButton(panel, "CloseButton", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200, 60}, {360, 120}}, "Close");

    handler.SetHeaderText(&header);
    handler.SetDescriptionText(&description);
    handler.SetTryAgainButton(&tryAgain.GetGameObject());
    BindClick(tryAgain, handler, &game::ErrorPopUpHandler::OnTryAgain);
    BindClick(close, handler, &game::ErrorPopUpHandler::OnClose);
}

} // namespace scene
