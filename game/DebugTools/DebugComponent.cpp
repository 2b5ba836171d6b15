/*
 * Starts the debug panel folded and keeps the typed password in one function-local static that all
 * instances share. SetDebugPassword writes it and DebugPassword lets other code read it, so the
 * password outlives the component that took it.
 */
#include "game/DebugTools/DebugComponent.h"

namespace game {

namespace {
std::optional<std::string>& StoredPassword() {
    static std::optional<std::string> password;
    return password;
}
} // namespace

void DebugComponent::SetParts(engine::scene::GameObject* debugLayout, engine::ui::InputField* inputField) {
    _debugLayout = debugLayout;
    _inputField = inputField;
}

const std::optional<std::string>& DebugComponent::DebugPassword() {
    return StoredPassword();
}

void DebugComponent::Start() {
    GetGameObject().SetActive(!_flags.IsProdVersion);
    if (engine::scene::GameObject* layout = _debugLayout.Get()) {
        layout->SetActive(false);
    }
}

void DebugComponent::ToggleDebugLayout() {
    if (engine::scene::GameObject* layout = _debugLayout.Get()) {
        layout->SetActive(!layout->IsActiveSelf());
    }
}

void DebugComponent::SetDebugPassword() {
    if (engine::ui::InputField* field = _inputField.Get()) {
        // An empty field stores an empty string, which still counts as set; the optional has no
        // value only until the first store.
        StoredPassword() = field->GetText();
    }
}

} // namespace game
