/*
 * Resolves the camera canvas root at each call, so a missing reference surfaces only when a view
 * that needs it is created.
 */
#include "game/UIControl/UiObjectCameraCanvasRootProvider.h"

#include "engine/ui/RectTransform.h"

#include <stdexcept>

namespace game {

engine::ui::RectTransform& UiObjectCameraCanvasRootProvider::GetCameraCanvasRoot() const {
    if (engine::ui::RectTransform* parent = _parent.Get()) {
        return *parent;
    }
    throw std::logic_error("UiObjectCameraCanvasRootProvider has no camera canvas root");
}

} // namespace game
