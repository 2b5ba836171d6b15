#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The main UI root: where Default root views and overlays are created, and the canvas group over the
// root views.
class UiObjectRootProvider : public engine::scene::Component {
public:
    // Editor values.
    void SetParent(engine::ui::RectTransform* parent) { _parent = parent; }
    void SetOverlayParent(engine::ui::RectTransform* overlayParent) { _overlayParent = overlayParent; }
    void SetCanvasGroup(engine::ui::CanvasGroup* canvasGroup) { _canvasGroup = canvasGroup; }

    // Each throws std::logic_error when its reference is missing.
    engine::ui::RectTransform& GetRootTransform() const;
    engine::ui::RectTransform& GetOverlayRootTransform() const;
    engine::ui::CanvasGroup& GetRootCanvasGroup() const;

private:
    engine::scene::Handle<engine::ui::RectTransform> _parent;
    engine::scene::Handle<engine::ui::RectTransform> _overlayParent;
    engine::scene::Handle<engine::ui::CanvasGroup> _canvasGroup;
};

} // namespace game
