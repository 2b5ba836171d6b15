#pragma once

#include <optional>

namespace engine::di {
class Injector;
}
namespace engine::ui {
class RectTransform;
}

namespace game {

class UiObjectRootProvider;

// The on-screen keyboard's height in UI units, from the engine's keyboard state.
//
// - Android: the keyboard's height in pixels; with `includeSystemInputField`, plus the height of the
//   system input line above it, and no value while there is no such line.
// - iPhone: the keyboard's height while it is visible, else 0.
// - Any other platform (desktop, editor): no value.
// Pixels convert to units of a root rectangle as pixels / (screen height / root height), truncated
// toward zero. Any failure on the way is logged and gives no value.
class MobileTouchKeyboardHeightProvider {
public:
    void Inject(engine::di::Injector& injector);

    // In units of the main UI root.
    std::optional<int> TryGetKeyboardHeightInUiUnitsFromRoot(bool includeSystemInputField) const;
    static std::optional<int> TryGetKeyboardHeightInUIUnits(const engine::ui::RectTransform& rootTransform,
                                                            bool includeSystemInputField);

private:
    UiObjectRootProvider* _uiObjectRootProvider = nullptr;
};

} // namespace game
