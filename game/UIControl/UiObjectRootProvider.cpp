/*
 * Hands out the main UI root's references, passing each through one shared check so that callers
 * receive a usable object or an exception.
 */
#include "game/UIControl/UiObjectRootProvider.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>

namespace game {

namespace {

// The label completes the message, as in "UiObjectRootProvider has no overlay root transform".
// Only the requested reference is checked, so another missing one goes unnoticed until it is used.
template <class T> T& Require(const engine::scene::Handle<T>& reference, const char* what) {
    if (T* target = reference.Get()) {
        return *target;
    }
    throw std::logic_error(std::string("UiObjectRootProvider has no ") + what);
}

} // namespace

engine::ui::RectTransform& UiObjectRootProvider::GetRootTransform() const {
    return Require(_parent, "root transform");
}

engine::ui::RectTransform& UiObjectRootProvider::GetOverlayRootTransform() const {
    return Require(_overlayParent, "overlay root transform");
}

engine::ui::CanvasGroup& UiObjectRootProvider::GetRootCanvasGroup() const {
    return Require(_canvasGroup, "root canvas group");
}

} // namespace game
