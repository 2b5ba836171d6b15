#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

#include <glm/glm.hpp>

#include <string>

// Small builders for the objects of UI templates.
namespace scene {

// A rectangle placed in its parent: anchors, pivot, position relative to the anchors, and size delta.
struct RectPlacement {
    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 Position{0.0f};
    glm::vec2 Size{100.0f};

    // Fills the parent exactly.
    static RectPlacement Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
    // A box of `size` at `position` from the parent's centre.
    static RectPlacement Centered(glm::vec2 size, glm::vec2 position = {0, 0}) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
    }
    // A box of `size` with its bottom-left corner at `position` from the parent's bottom-left corner.
    static RectPlacement BottomLeft(glm::vec2 position, glm::vec2 size) {
        return {{0, 0}, {0, 0}, {0, 0}, position, size};
    }
};

// Adds a RectTransform with that placement to `object`.
engine::ui::RectTransform& AddRect(engine::scene::GameObject& object, const RectPlacement& placement);
// A new child of `parent` with a RectTransform.
engine::scene::GameObject& CreateRectChild(engine::scene::GameObject& parent, std::string name,
                                           const RectPlacement& placement);
engine::ui::Label& CreateLabel(engine::scene::GameObject& parent, std::string name, std::string text,
                               float fontSize, const RectPlacement& placement,
                               engine::ui::Label::Alignment alignment = engine::ui::Label::Alignment::Center);
// A button with a background image (optionally a sprite) and, unless empty, a caption label "Label".
engine::ui::Button& CreateButton(engine::scene::GameObject& parent, std::string name,
                                 const RectPlacement& placement, std::string caption = {},
                                 engine::ui::SpriteHandle sprite = nullptr);
// An input field with a background image, a text label "Text" and a placeholder label "Placeholder".
engine::ui::InputField& CreateInputField(
    engine::scene::GameObject& parent, std::string name, const RectPlacement& placement,
    std::string placeholder,
    engine::ui::InputField::ContentType contentType = engine::ui::InputField::ContentType::Standard);

// Binds a button's click to a method of a component of the template, while the component lives.
template <class T> void BindClick(engine::ui::Button& button, T& target, void (T::*method)()) {
    engine::scene::Handle<T> handle(target);
    button.Clicked().Subscribe([handle, method](engine::ui::Button*, const engine::EmptyArgs&) {
        if (T* component = handle.Get()) {
            (component->*method)();
        }
    });
}

} // namespace scene
