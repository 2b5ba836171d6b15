/*
 * Builds the popup inviting the player to meet a new companion, and supplies its registry and
 * overlay entries. The registry stores the builder under the template name; run on a root object,
 * it lays out a stretched canvas with a centred panel and wires both buttons to the view component
 * on the root. The overlay type is set on the root and again in the overlay entry, so the two must
 * change together.
 */
#include "scene/UI/Popups/NewCharacterPopupTemplate.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/UI/Popups/NewCharacterPopupView.h"
#include "game/UIControl/UiOverlayObjectView.h"
#include "scene/UI/UiBuilders.h"

namespace scene {

namespace {

void BuildNewCharacterPopup(engine::scene::GameObject& root) {
    AddRect(root, RectPlacement::Stretch());
    root.AddComponent<engine::ui::Canvas>();
    root.AddComponent<engine::ui::GraphicRaycaster>();
    root.AddComponent<engine::ui::CanvasGroup>();
    root.AddComponent<game::UiOverlayObjectView>().UiOverlayElementType =
        game::UiOverlayElementType::NewCharacter;
    root.AddComponent<engine::ui::Image>();
    // Added before the buttons because BindClick needs a live component to take a handle to.
    auto& view = root.AddComponent<game::NewCharacterPopupView>();
    engine::scene::GameObject& panel = CreateRectChild(root, "Panel", RectPlacement::Centered({900, 700}));
    panel.AddComponent<engine::ui::Image>();
    CreateLabel(panel, "Header", "A new friend is waiting", 56,
                RectPlacement::Centered({820, 100}, {0, 240}));
    CreateLabel(panel, "Text", "You have enough diamonds to meet a new companion.", 40,
                RectPlacement::Centered({820, 160}, {0, 90}));
    // Offsets run from the panel's centre: this button covers y -175 to -45 and Later covers -315
    // to -205, leaving 30 units between them.
    auto& unlock = CreateButton(panel, "MeetNewFriendButton", RectPlacement::Centered({600, 130}, {0, -110}),
                                "Meet them");
    BindClick(unlock, view, &game::NewCharacterPopupView::UnlockPressed);
    auto& later = CreateButton(panel, "LaterButton", RectPlacement::Centered({600, 110}, {0, -260}), "Later");
    BindClick(later, view, &game::NewCharacterPopupView::LaterPressed);
}

} // namespace

void RegisterNewCharacterPopupTemplate(engine::scene::TemplateRegistry& registry) {
    registry.Register(NewCharacterPopupTemplateName, &BuildNewCharacterPopup);
}

game::UiOverlayObjectTemplate NewCharacterPopupObjectTemplate() {
    return {NewCharacterPopupTemplateName, game::UiOverlayElementType::NewCharacter};
}

} // namespace scene
