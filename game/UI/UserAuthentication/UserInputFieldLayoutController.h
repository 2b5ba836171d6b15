#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine::ui {
class InputField;
class LayoutElement;
class RectTransform;
} // namespace engine::ui

namespace game {

class MobileTouchKeyboardHeightProvider;

// Keeps a form of input fields centred in its parent and above the on-screen keyboard: the element
// below the form is as tall as half the space the form leaves, or as the keyboard while one of the
// fields is being edited, whichever is taller.
class UserInputFieldLayoutController : public engine::scene::Component {
public:
    // Editor values: the fields that lift the form, the form's layout element (its minimum height is the
    // form's height), the element below it and the rectangle both sit in.
    void SetParts(const std::vector<engine::ui::InputField*>& focusFields,
                  engine::ui::LayoutElement* containerLayoutElement,
                  engine::ui::LayoutElement* bottomLayoutElement, engine::ui::RectTransform* parentRect);

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void Update() override;

private:
    float DefaultHeight() const;
    float ContainerMinHeight() const;
    bool IsAnyFieldEdited() const;

    MobileTouchKeyboardHeightProvider* _mobileTouchKeyboardHeightProvider = nullptr;
    std::vector<engine::scene::Handle<engine::ui::InputField>> _focusFields;
    engine::scene::Handle<engine::ui::LayoutElement> _containerLayoutElement;
    engine::scene::Handle<engine::ui::LayoutElement> _bottomLayoutElement;
    engine::scene::Handle<engine::ui::RectTransform> _parentRect;
};

} // namespace game
