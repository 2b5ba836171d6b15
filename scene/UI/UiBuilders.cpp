/*
 * Turns a placement, a name and a few settings into ready UI objects for the template builders.
 * Each child builder goes through CreateRectChild, which creates the object under its parent and
 * calls AddRect, and then adds its own components on top. The returned references let the caller
 * wire the parts to a view or bind clicks.
 */
#include "scene/UI/UiBuilders.h"

#include "engine/scene/Scene.h"

namespace scene {

// Size is added to the anchor box. With Stretch the anchors span the parent, so a delta of 0 gives
// the parent's size; with Centered the anchors coincide, so {900, 700} is the full size.
engine::ui::RectTransform& AddRect(engine::scene::GameObject& object, const RectPlacement& placement) {
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors(placement.AnchorMin, placement.AnchorMax);
    rect.SetPivot(placement.Pivot);
    rect.SetAnchoredPosition(placement.Position);
    rect.SetSizeDelta(placement.Size);
    return rect;
}

engine::scene::GameObject& CreateRectChild(engine::scene::GameObject& parent, std::string name,
                                           const RectPlacement& placement) {
    engine::scene::GameObject& child = parent.GetScene().CreateObject(std::move(name), &parent);
    AddRect(child, placement);
    return child;
}

engine::ui::Label& CreateLabel(engine::scene::GameObject& parent, std::string name, std::string text,
                               float fontSize, const RectPlacement& placement,
                               engine::ui::Label::Alignment alignment) {
    engine::scene::GameObject& object = CreateRectChild(parent, std::move(name), placement);
    auto& label = object.AddComponent<engine::ui::Label>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    // Labels lie on top of buttons and input fields, so they must let presses through to the
    // control beneath.
    label.SetRaycastTarget(false);
    return label;
}

engine::ui::Button& CreateButton(engine::scene::GameObject& parent, std::string name,
                                 const RectPlacement& placement, std::string caption,
                                 engine::ui::SpriteHandle sprite) {
    engine::scene::GameObject& object = CreateRectChild(parent, std::move(name), placement);
    auto& background = object.AddComponent<engine::ui::Image>();
    background.SetSprite(std::move(sprite));
    auto& button = object.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&background);
    // An empty caption creates no "Label" child, so code that looks the child up by name needs a
    // caption here.
    if (!caption.empty()) {
        CreateLabel(object, "Label", std::move(caption), 40, RectPlacement::Stretch());
    }
    return button;
}

engine::ui::InputField& CreateInputField(engine::scene::GameObject& parent, std::string name,
                                         const RectPlacement& placement, std::string placeholder,
                                         engine::ui::InputField::ContentType contentType) {
    engine::scene::GameObject& object = CreateRectChild(parent, std::move(name), placement);
    object.AddComponent<engine::ui::Image>();
    auto& field = object.AddComponent<engine::ui::InputField>();
    // Text and placeholder fill the same rectangle with the same size and alignment, so typed text
    // starts where the hint stood.
    field.SetTextComponent(
        &CreateLabel(object, "Text", "", 40, RectPlacement::Stretch(), engine::ui::Label::Alignment::Left));
    field.SetPlaceholder(&CreateLabel(object, "Placeholder", std::move(placeholder), 40,
                                      RectPlacement::Stretch(), engine::ui::Label::Alignment::Left));
    field.SetContentType(contentType);
    return field;
}

} // namespace scene
