/*
 * Builds the object trees of the activity slot, the activities screen and the chat's activity
 * indicator in code. Each builder gets a root object, adds a rectangle, creates the children, and
 * adds the game component that is handed pointers to those parts. Registration pairs each builder
 * with a template name; the screen refers to the slot by that name, so slots can be created later.
 */
#include "scene/Activities/ActivityTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/AiNpcChat/ActivityIndicator.h"
#include "game/UI/MainMenu/ActivitiesView.h"
#include "game/UI/MainMenu/ActivitySlot.h"
#include "scene/UI/UiBuilders.h"

#include <string>

namespace scene {
namespace {

// The position is the label's bottom-left corner measured from the parent's; the label can be
// changed further through the returned reference.
engine::ui::Label& AddLabel(engine::scene::GameObject& parent, std::string name, glm::vec2 position,
                            glm::vec2 size, float fontSize) {
    auto& label = CreateRectChild(parent, std::move(name), RectPlacement::BottomLeft(position, size))
                      .AddComponent<engine::ui::Label>();
    label.SetFontSize(fontSize);
    return label;
}

void BuildActivitySlot(engine::scene::GameObject& root) {
    auto& rect = root.AddComponent<engine::ui::RectTransform>();
    rect.SetSizeDelta(glm::vec2(960.0f, 220.0f));
    auto& background = root.AddComponent<engine::ui::Image>();
    auto& button = root.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&background);
    // The 160 square has a margin of 30 in the 220 high slot, and the labels start at 30 + 160 +
    // 30 = 220.
    auto& preview = CreateRectChild(root, "Preview", RectPlacement::BottomLeft({30, 30}, {160, 160}))
                        .AddComponent<engine::ui::Image>();
    // The picture and the labels ignore the pointer, so a press on them reaches the button on the
    // root.
    preview.SetRaycastTarget(false);
    auto& name = AddLabel(root, "Name", {220, 130}, {700, 60}, 44.0f);
    auto& description = AddLabel(root, "Description", {220, 30}, {700, 90}, 30.0f);
    name.SetRaycastTarget(false);
    description.SetRaycastTarget(false);
    auto& slot = root.AddComponent<game::ActivitySlot>();
    slot.SetParts(&name, &description, &preview, &button);
    slot.SetEnableDelay(0.5f);
}

void BuildActivitiesView(engine::scene::GameObject& root) {
    auto& rect = root.AddComponent<engine::ui::RectTransform>();
    // Anchors at opposite corners with no extra size make the view fill its parent.
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    rect.SetSizeDelta(glm::vec2(0.0f));
    AddLabel(root, "Title", {60, 1700}, {960, 100}, 64.0f).SetText("Activities");
    engine::scene::GameObject& content =
        CreateRectChild(root, "Content", RectPlacement::BottomLeft({60, 200}, {960, 1450}));
    auto& layout = content.AddComponent<engine::ui::VerticalLayoutGroup>();
    // At their built height of 220, five slots need 5 * 220 + 4 * 30 = 1220 of the 1450 available;
    // a sixth would need 1470.
    layout.SetSpacing(30.0f);
    layout.SetChildAlignment(engine::ui::ChildAlignment::UpperCenter);
    auto& view = root.AddComponent<game::ActivitiesView>();
    view.SetSlotTemplate(ActivitySlotTemplate);
    view.SetActivitySlotContent(&content);
}

void BuildActivityIndicator(engine::scene::GameObject& root) {
    auto& rect = root.AddComponent<engine::ui::RectTransform>();
    rect.SetSizeDelta(glm::vec2(600.0f, 120.0f));
    // The visible parts hang under this child, while the component sits on the root, so hiding the
    // child leaves the component active.
    engine::scene::GameObject& indicator =
        CreateRectChild(root, "Indicator", RectPlacement::BottomLeft({0, 0}, {600, 120}));
    indicator.AddComponent<engine::ui::Image>();
    auto& icon = CreateRectChild(indicator, "Icon", RectPlacement::BottomLeft({10, 10}, {100, 100}))
                     .AddComponent<engine::ui::Image>();
    auto& name = AddLabel(indicator, "Name", {130, 30}, {330, 60}, 36.0f);
    engine::scene::GameObject& close =
        CreateRectChild(indicator, "Close", RectPlacement::BottomLeft({480, 10}, {100, 100}));
    auto& closeImage = close.AddComponent<engine::ui::Image>();
    auto& closeButton = close.AddComponent<engine::ui::Button>();
    closeButton.SetTargetGraphic(&closeImage);
    AddLabel(close, "Caption", {0, 0}, {100, 100}, 36.0f).SetText("End");
    root.AddComponent<game::ActivityIndicator>().SetParts(&indicator, &closeButton, &name, &icon);
}

} // namespace

void RegisterActivityTemplates(engine::scene::TemplateRegistry& templates) {
    templates.Register(ActivitySlotTemplate, BuildActivitySlot);
    templates.Register(ActivitiesViewTemplate, BuildActivitiesView);
    templates.Register(ActivityIndicatorTemplate, BuildActivityIndicator);
}

} // namespace scene
