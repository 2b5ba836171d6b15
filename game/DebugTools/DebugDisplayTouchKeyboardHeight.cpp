/*
 * Polls the keyboard height each frame and writes it to a label. Inject uses TryResolve, so either
 * service may be absent, and the label then reads null instead of the update failing.
 */
#include "game/DebugTools/DebugDisplayTouchKeyboardHeight.h"

#include "engine/di/Container.h"
#include "game/UI/Helpers/MobileTouchKeyboardHeightProvider.h"
#include "game/UIControl/UiObjectRootProvider.h"

#include <optional>
#include <string>

namespace game {

void DebugDisplayTouchKeyboardHeight::Inject(engine::di::Injector& injector) {
    _mobileTouchKeyboardHeightProvider = injector.TryResolve<MobileTouchKeyboardHeightProvider>();
    _rootProvider = injector.TryResolve<UiObjectRootProvider>();
}

void DebugDisplayTouchKeyboardHeight::Update() {
    engine::ui::Label* text = _text.Get();
    if (!text) {
        return;
    }
    std::optional<int> height;
    // The height call is static, so the provider pointer only tells whether that service is
    // registered, while the root supplies the transform that sets the units.
    if (_mobileTouchKeyboardHeightProvider && _rootProvider) {
        height = MobileTouchKeyboardHeightProvider::TryGetKeyboardHeightInUIUnits(
            _rootProvider->GetRootTransform(), false);
    }
    text->SetText(std::string(Prefix) + (height ? std::to_string(*height) : "null"));
}

} // namespace game
