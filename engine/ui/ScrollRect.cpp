/*
 * Converts between a scroll position and the content's place on the screen, and moves the content
 * on drags. Edges are compared in screen pixels, so differing scales of content and view don't
 * matter; MoveContent turns the pixel distance back into anchored units. A drag moves the content
 * first and is then pulled back into range through SetVerticalNormalizedPosition.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* viewport = _viewport.Get()) {
        return viewport;
    }
    return GetGameObject().GetComponent<RectTransform>();
}

float ScrollRect::GetVerticalNormalizedPosition() const {
    const RectTransform* content = _content.Get();
    const RectTransform* view = ViewRect();
    if (!content || !view) {
        return 0;
    }
    const Rect contentRect = content->GetScreenRect();
    const Rect viewRect = view->GetScreenRect();
    const float hidden = contentRect.Height - viewRect.Height;
    if (hidden <= 0) {
        return viewRect.Y > contentRect.Y ? 1.0f : 0.0f;
    }
    return std::clamp((viewRect.Y - contentRect.Y) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    const RectTransform* content = _content.Get();
    const RectTransform* view = ViewRect();
    if (!content || !view) {
        return;
    }
    position = std::clamp(position, 0.0f, 1.0f);
    const Rect contentRect = content->GetScreenRect();
    const Rect viewRect = view->GetScreenRect();
    const float hidden = contentRect.Height - viewRect.Height;
    // With 300 pixels hidden, position 0.5 puts the content's bottom edge 150 pixels below the
    // view's. For content shorter than the view `hidden` is negative, so position 1 still lines up
    // the top edges.
    const float targetBottom = viewRect.Y - position * hidden;
    MoveContent(targetBottom - contentRect.Y);
}

void ScrollRect::MoveContent(float screenPixels) {
    RectTransform* content = _content.Get();
    if (!content || screenPixels == 0) {
        return;
    }
    // Anchored positions are in the parent's units: 30 pixels at a parent scale of 2 move the
    // content by 15.
    const RectTransform* parent = content->GetParentRect();
    const float scale = parent ? parent->GetScreenScale().y : 1.0f;
    if (scale == 0) {
        return;
    }
    glm::vec2 anchored = content->GetAnchoredPosition();
    anchored.y += screenPixels / scale;
    content->SetAnchoredPosition(anchored);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {}

void ScrollRect::OnDrag(const PointerEventData& data) {
    const RectTransform* content = _content.Get();
    const RectTransform* view = ViewRect();
    if (!_vertical || !content || !view) {
        return;
    }
    const float hidden = content->GetScreenRect().Height - view->GetScreenRect().Height;
    if (hidden <= 0) {
        return;
    }
    MoveContent(data.Delta.y);
    // Left unclamped, because the getter would hide an overshoot: 310 pixels below with 300 hidden
    // gives 1.03, which is then set back to 1.
    const float position = (view->GetScreenRect().Y - content->GetScreenRect().Y) / hidden;
    if (position < 0 || position > 1) {
        SetVerticalNormalizedPosition(position);
    }
}

void ScrollRect::OnEndDrag(const PointerEventData&) {}

} // namespace engine::ui
