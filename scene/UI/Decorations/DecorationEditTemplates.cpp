/*
 * Builds the room decoration editor and the two small button templates it fills itself with. The
 * root view is assembled from back to front: drag area, slot buttons, the panel for one slot, save
 * and discard buttons, then the pop-ups. Slot and colour buttons are not made here but named as
 * templates to the selection and location views, which also get the parent to put them in. The
 * DecorationEditViewController is added last, receives the parts it switches between, and takes
 * the clicks of the back, save, discard and pop-up buttons, while the arrows go straight to the
 * location view.
 */
#include "scene/UI/Decorations/DecorationEditTemplates.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "game/UI/Decorations/DecorationColorChoiceView.h"
#include "game/UI/Decorations/DecorationEditCameraController.h"
#include "game/UI/Decorations/DecorationEditLocationView.h"
#include "game/UI/Decorations/DecorationEditSelectionView.h"
#include "game/UI/Decorations/DecorationEditViewController.h"
#include "game/UI/Decorations/DecorationLocationUiButton.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"

#include <functional>

namespace scene {

namespace {

using engine::scene::GameObject;
using game::DecorationEditViewController;

// Binds a button's click to an action on a component of the template, while the component lives.
template <class T> void OnClick(engine::ui::Button& button, T& target, std::function<void(T&)> action) {
    // The subscription belongs to the button and may outlast the target, so the lambda holds a
    // handle rather than a reference; once the target is gone, a click does nothing.
    engine::scene::Handle<T> handle(target);
    button.Clicked().Subscribe([handle, action](engine::ui::Button*, const engine::EmptyArgs&) {
        if (T* component = handle.Get()) {
            action(*component);
        }
    });
}

// A full-screen pop-up: a dimmed backdrop that takes every press, and a panel with the text.
GameObject& CreatePopup(GameObject& root, std::string name, std::string text) {
    GameObject& popup = CreateRectChild(root, std::move(name), RectPlacement::Stretch());
    popup.AddComponent<engine::ui::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    GameObject& panel = CreateRectChild(popup, "Panel", RectPlacement::Centered({900, 600}));
    panel.AddComponent<engine::ui::Image>();
    // The text spans 0 to 240 above the panel's centre, which leaves the lower half, 300 high, for
    // the buttons the callers add.
    CreateLabel(panel, "Text", std::move(text), 44, RectPlacement::Centered({840, 240}, {0, 120}));
    // Starts hidden; callers still add their buttons to the panel while it is inactive.
    popup.SetActive(false);
    return popup;
}

// One image serves as the button's target graphic and as the picture the
// DecorationLocationUiButton controls, so both act on the same object.
void BuildSlotButton(GameObject& root) {
    // Placed by its DecorationLocationUiButton from the parent's bottom-left corner.
    AddRect(root, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {160, 160}});
    auto& image = root.AddComponent<engine::ui::Image>();
    auto& button = root.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&image);
    auto& slotButton = root.AddComponent<game::DecorationLocationUiButton>();
    slotButton.SetImage(&image);
    BindClick(button, slotButton, &game::DecorationLocationUiButton::Select);
}

// Its position is left to the layout group of "Colors", the parent given to SetColorTemplate.
void BuildColorButton(GameObject& root) {
    AddRect(root, RectPlacement::Centered({120, 120}));
    auto& image = root.AddComponent<engine::ui::Image>();
    auto& button = root.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&image);
    auto& view = root.AddComponent<game::DecorationColorChoiceView>();
    view.SetColorImage(&image);
    BindClick(button, view, &game::DecorationColorChoiceView::Select);
}

void BuildDecorationEditView(GameObject& root) {
    AddRootView(root, game::UiElementType::DecorationEdit, game::UiTransitionType::None);

    GameObject& dragArea = CreateRectChild(root, "DragArea", RectPlacement::Stretch());
    // Fully transparent, but still an image, so that there is a surface to drag on. Being the
    // first child, it lies behind the other controls, which get their presses first.
    dragArea.AddComponent<engine::ui::Image>().SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    auto& cameraPan = dragArea.AddComponent<game::DecorationEditCameraController>();
    // The lower corner, then the upper one: x runs from -1.5 to 1.5, y from 2.5 to 4.5 and z from
    // -3.5 to -2.5. Each lower value has to stay below its upper one.
    cameraPan.SetConstraints({-1.5f, 2.5f, -3.5f}, {1.5f, 4.5f, -2.5f});
    cameraPan.SetDragSpeed(0.005f);

    CreateLabel(root, "Title", "Decorate your room", 56, RectPlacement::Centered({700, 100}, {60, 850}));
    auto& back =
        CreateButton(root, "DecorationBackButton", RectPlacement::Centered({200, 100}, {-420, 850}), "Back");

    // Stretched over the whole view because slot buttons are placed from their parent's
    // bottom-left corner, which this way is the view's own corner.
    GameObject& slots = CreateRectChild(root, "Slots", RectPlacement::Stretch());
    auto& selection = slots.AddComponent<game::DecorationEditSelectionView>();
    selection.SetButtonTemplate(DecorationSlotButtonTemplateName, &slots);

    GameObject& locationObject =
        CreateRectChild(root, "LocationView", RectPlacement::Centered({1080, 320}, {0, -640}));
    locationObject.AddComponent<engine::ui::Image>().SetColor({1.0f, 1.0f, 1.0f, 0.8f});
    auto& previous = CreateButton(locationObject, "PreviousDecorationButton",
                                  RectPlacement::Centered({140, 140}, {-440, 60}), "<");
    auto& next = CreateButton(locationObject, "NextDecorationButton",
                              RectPlacement::Centered({140, 140}, {440, 60}), ">");
    GameObject& colors =
        CreateRectChild(locationObject, "Colors", RectPlacement::Centered({700, 140}, {0, -80}));
    auto& colorLayout = colors.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // With buttons of 120, five colours take 5 * 120 + 4 * 20 = 680 of the 700 width; a sixth
    // would need 820.
    colorLayout.SetSpacing(20.0f);
    colorLayout.SetChildAlignment(engine::ui::ChildAlignment::MiddleCenter);
    auto& location = locationObject.AddComponent<game::DecorationEditLocationView>();
    location.SetColorTemplate(DecorationColorButtonTemplateName, &colors);
    BindClick(previous, location, &game::DecorationEditLocationView::PreviousDecoration);
    BindClick(next, location, &game::DecorationEditLocationView::NextDecoration);
    locationObject.SetActive(false);

    // The location view reaches from -800 to -480, and this row from -460 to -340, so both can
    // show at once with 20 between them.
    GameObject& saveDiscard =
        CreateRectChild(root, "SaveDiscardButtons", RectPlacement::Centered({1000, 120}, {0, -400}));
    auto& save =
        CreateButton(saveDiscard, "SaveButton", RectPlacement::Centered({440, 110}, {-250, 0}), "Save");
    auto& discard =
        CreateButton(saveDiscard, "DiscardButton", RectPlacement::Centered({440, 110}, {250, 0}), "Discard");
    saveDiscard.SetActive(false);

    // The pop-ups are made after the other children so that their backdrops cover the controls.
    GameObject& changes = CreatePopup(root, "ChangesExistPopup", "You have unsaved changes.");
    // Dereferenced without a check: CreatePopup has just made a child of exactly this name.
    // Renaming it there breaks all three pop-ups.
    GameObject& changesPanel = *changes.FindChild("Panel");
    auto& saveAndExit = CreateButton(changesPanel, "SaveAndExitButton",
                                     RectPlacement::Centered({380, 110}, {-210, -60}), "Save");
    auto& discardAndExit = CreateButton(changesPanel, "DiscardAndExitButton",
                                        RectPlacement::Centered({380, 110}, {210, -60}), "Discard");
    // A row of its own: the two buttons above reach down to -60 - 55 = -115, and this one starts
    // at -200 + 55 = -145.
    auto& keepEditing = CreateButton(changesPanel, "KeepEditingButton",
                                     RectPlacement::Centered({500, 110}, {0, -200}), "Keep editing");

    GameObject& confirm = CreatePopup(root, "ConfirmDiscardPopup", "Discard your changes?");
    GameObject& confirmPanel = *confirm.FindChild("Panel");
    auto& confirmDiscard = CreateButton(confirmPanel, "ConfirmDiscardButton",
                                        RectPlacement::Centered({380, 110}, {-210, -120}), "Discard");
    auto& cancelDiscard = CreateButton(confirmPanel, "CancelDiscardButton",
                                       RectPlacement::Centered({380, 110}, {210, -120}), "Cancel");

    GameObject& noItem =
        CreatePopup(root, "NoItemPopup", "You have nothing else for this spot yet. Find more in the shop!");
    GameObject& noItemPanel = *noItem.FindChild("Panel");
    auto& shop =
        CreateButton(noItemPanel, "ShopButton", RectPlacement::Centered({380, 110}, {-210, -120}), "Shop");
    auto& closeNoItem = CreateButton(noItemPanel, "CloseNoItemButton",
                                     RectPlacement::Centered({380, 110}, {210, -120}), "Close");

    auto& view = root.AddComponent<DecorationEditViewController>();
    // Order matters: the last four are all GameObject pointers, so the compiler would not notice
    // two of them swapped.
    view.SetParts({&selection, &location, &changes, &confirm, &saveDiscard, &noItem});
    view.SetRedirectPage(game::ShopProductType::Decorations);
    BindClick(back, view, &DecorationEditViewController::GoBack);
    // OnClick is used where the method needs an argument, BindClick where it needs none. The flag
    // is true for the two "AndExit" buttons and false for those that stay in the editor.
    OnClick<DecorationEditViewController>(save, view, [](auto& v) { v.SaveChanges(false); });
    // Only opens the confirmation; the changes are dropped by ConfirmDiscardButton.
    // DiscardAndExitButton, already inside a pop-up, discards without asking again.
    BindClick(discard, view, &DecorationEditViewController::ShowDiscardPopup);
    OnClick<DecorationEditViewController>(saveAndExit, view, [](auto& v) { v.SaveChanges(true); });
    OnClick<DecorationEditViewController>(discardAndExit, view, [](auto& v) { v.DiscardChanges(true); });
    BindClick(keepEditing, view, &DecorationEditViewController::ShowDefault);
    OnClick<DecorationEditViewController>(confirmDiscard, view, [](auto& v) { v.DiscardChanges(false); });
    BindClick(cancelDiscard, view, &DecorationEditViewController::CloseDiscardPopup);
    BindClick(shop, view, &DecorationEditViewController::ShopButtonPressed);
    BindClick(closeNoItem, view, &DecorationEditViewController::CloseNoItemPopup);
}

} // namespace

// The two button names are the ones BuildDecorationEditView passes to the selection and location
// views, so all three templates belong together.
void RegisterDecorationEditTemplates(engine::scene::TemplateRegistry& registry) {
    registry.Register(DecorationEditViewTemplateName, &BuildDecorationEditView);
    registry.Register(DecorationSlotButtonTemplateName, &BuildSlotButton);
    registry.Register(DecorationColorButtonTemplateName, &BuildColorButton);
}

// The element type has to match the one given to AddRootView in BuildDecorationEditView.
game::UiObjectTemplate DecorationEditUiObjectTemplate() {
    return {DecorationEditViewTemplateName, game::UiElementType::DecorationEdit, game::UiCanvasType::Default};
}

} // namespace scene
