#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The camera canvas root, where ScreenSpaceMainCamera root views are created.
class UiObjectCameraCanvasRootProvider : public engine::scene::Component {
public:
    // Editor value.
    void SetParent(engine::ui::RectTransform* parent) { _parent = parent; }
    // Throws std::logic_error when the reference is missing.
    engine::ui::RectTransform& GetCameraCanvasRoot() const;

private:
    engine::scene::Handle<engine::ui::RectTransform> _parent;
};

} // namespace game
