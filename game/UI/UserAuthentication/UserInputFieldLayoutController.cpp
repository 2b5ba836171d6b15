/*
 * Recomputes the minimum height of the element below the form on every update, from the parent's
 * height, the form's minimum height and, while a listed field has focus, the keyboard height. No
 * result is kept between updates, so a resized parent or a closed keyboard takes effect at the
 * next one. SetParts and Inject have to run before Update: the parts are handles tested at each
 * use, while the keyboard provider is a plain pointer used as it is.
 */
#include "game/UI/UserAuthentication/UserInputFieldLayoutController.h"

#include "engine/di/Container.h"
#include "engine/platform/Platform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/Helpers/MobileTouchKeyboardHeightProvider.h"

#include <algorithm>

namespace game {

void UserInputFieldLayoutController::SetParts(const std::vector<engine::ui::InputField*>& focusFields,
                                              engine::ui::LayoutElement* containerLayoutElement,
                                              engine::ui::LayoutElement* bottomLayoutElement,
                                              engine::ui::RectTransform* parentRect) {
    _focusFields.assign(focusFields.begin(), focusFields.end());
    _containerLayoutElement = containerLayoutElement;
    _bottomLayoutElement = bottomLayoutElement;
    _parentRect = parentRect;
}

void UserInputFieldLayoutController::Inject(engine::di::Injector& injector) {
    _mobileTouchKeyboardHeightProvider = injector.Resolve<MobileTouchKeyboardHeightProvider>();
}

void UserInputFieldLayoutController::OnInjected() {
    if (engine::ui::LayoutElement* bottom = _bottomLayoutElement.Get()) {
        // This first value is based on the screen height; Update replaces it with one based on the
        // parent's height.
        const auto screenHeight =
            static_cast<float>(engine::platform::Platform::Current().GetScreen().Height());
        bottom->SetMinHeight((screenHeight - ContainerMinHeight()) * 0.5f);
    }
}

void UserInputFieldLayoutController::Update() {
    engine::ui::LayoutElement* bottom = _bottomLayoutElement.Get();
    if (!bottom) {
        return;
    }
    float height = DefaultHeight();
    if (IsAnyFieldEdited()) {
        const std::optional<int> keyboard =
            _mobileTouchKeyboardHeightProvider->TryGetKeyboardHeightInUiUnitsFromRoot(false);
        // With a default of 300, a keyboard of 450 gives 450 and one of 200 leaves 300. No
        // reported height counts as 0.
        height = std::max(height, static_cast<float>(keyboard.value_or(0)));
    }
    bottom->SetMinHeight(height);
}

float UserInputFieldLayoutController::DefaultHeight() const {
    const engine::ui::RectTransform* parent = _parentRect.Get();
    const float parentHeight = parent ? parent->GetSize().y : 0.0f;
    // A parent of 1000 and a form of 400 leave 600, so 300 goes below the form.
    return (parentHeight - ContainerMinHeight()) * 0.5f;
}

float UserInputFieldLayoutController::ContainerMinHeight() const {
    const engine::ui::LayoutElement* container = _containerLayoutElement.Get();
    return container ? std::max(container->GetMinHeight(), 0.0f) : 0.0f; // unset counts as 0
}

bool UserInputFieldLayoutController::IsAnyFieldEdited() const {
    return std::any_of(_focusFields.begin(), _focusFields.end(), [](const auto& field) {
        const engine::ui::InputField* input = field.Get();
        // A field whose handle gives null counts as not edited.
        return input && input->IsFocused();
    });
}

} // namespace game
