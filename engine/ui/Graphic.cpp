#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::GetRectTransform() const {
    const std::uint64_t version = GetGameObject().GetScene().StructureVersion();
    if (_rectVersion != version) {
        _rect = GetGameObject().GetComponent<RectTransform>();
        _rectVersion = version;
    }
    return _rect;
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::FindCanvas(GetGameObject());
}

bool Graphic::IsVisible() const {
    const scene::GameObject& object = GetGameObject();
    return IsEnabled() && object.IsActiveInHierarchy() && _color.a > 0.0f &&
           Canvas::IsCanvasChainEnabled(object) && CanvasGroup::EffectiveAlpha(object) > 0.0f;
}

} // namespace engine::ui
