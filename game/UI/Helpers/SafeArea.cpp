/*
 * Sets the object's anchors from the screen's safe area, once automatically and again on each
 * direct Apply call.
 */
#include "game/UI/Helpers/SafeArea.h"

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SafeArea::OnInjected() {
    if (!_applied) {
        Apply();
    }
}

void SafeArea::OnEnable() {
    if (!_applied) {
        Apply();
    }
}

void SafeArea::Apply() {
    // Set before the checks, so an attempt that returns early also counts as the automatic one.
    _applied = true;
    auto* rectTransform = GetGameObject().GetComponent<engine::ui::RectTransform>();
    const engine::platform::Screen& screen = engine::platform::Platform::Current().GetScreen();
    if (!rectTransform || screen.Width() <= 0 || screen.Height() <= 0) {
        return;
    }
    const engine::ui::Rect& safe = screen.SafeArea();
    const glm::vec2 size(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    // A safe area from y 100 to 1900 on a 2000 pixel high screen gives anchors 0.05 and 0.95.
    rectTransform->SetAnchors(safe.Min() / size, safe.Max() / size);
}

} // namespace game
