#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject().GetComponent<RectTransform>();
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
