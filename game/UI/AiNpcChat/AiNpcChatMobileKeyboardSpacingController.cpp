/*
 * Sets a spacer's minimum height from the on-screen keyboard's height, polling against a time
 * threshold that each pass moves forward. The root rectangle serves to convert the height into UI
 * units, and both scene handles are checked on each pass.
 */
#include "game/UI/AiNpcChat/AiNpcChatMobileKeyboardSpacingController.h"

#include "engine/di/Container.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "game/UI/Helpers/MobileTouchKeyboardHeightProvider.h"

#include <optional>

namespace game {

void AiNpcChatMobileKeyboardSpacingController::Inject(engine::di::Injector& injector) {
    _heightProvider = injector.Resolve<MobileTouchKeyboardHeightProvider>();
}

void AiNpcChatMobileKeyboardSpacingController::Update() {
    const double now = GetScene().GetLoop().Time().Time();
    if (now < _nextHeightUpdateTime) {
        return;
    }
    // The next time is set before the handles are checked, so a pass with a missing root or spacer
    // also waits out the interval.
    _nextHeightUpdateTime = now + _heightUpdateInterval;
    engine::ui::RectTransform* root = _root.Get();
    engine::ui::LayoutElement* spacer = _spacingLayoutElement.Get();
    if (!root || !spacer) {
        return;
    }
    const std::optional<int> height =
        MobileTouchKeyboardHeightProvider::TryGetKeyboardHeightInUIUnits(*root, false);
    // Not clamped: a keyboard lower than the safe area gives a negative height.
    const float safeAreaBottom = engine::platform::Platform::Current().GetScreen().SafeArea().Y;
    // With a height of 300, a safe area bottom of 34 and an extra space of 10 the spacer gets 256;
    // with no height reported it collapses to 0.
    spacer->SetMinHeight(height ? static_cast<float>(*height) - safeAreaBottom - _layoutExtraSpace : 0.0f);
}

} // namespace game
