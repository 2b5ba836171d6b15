#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A vertical scroll view: a content rectangle moved inside a viewport (the viewport rectangle, or the
// scroll view's own rectangle when none is set).
//
// VerticalNormalizedPosition is 0 when the content's bottom edge is at the viewport's bottom edge and 1
// when its top edge is at the viewport's top edge. Setting it moves the content (its anchored position);
// values are clamped to 0..1. Content no taller than the viewport reads 1 when its bottom edge is above
// the viewport's bottom edge, else 0.
// Dragging (see EventSystem) moves the content with the pointer's vertical movement, kept inside 0..1.
// No inertia and no elasticity.
class ScrollRect : public scene::Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    RectTransform* GetContent() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* GetViewport() const { return _viewport.Get(); }
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool GetVertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }

    float GetVerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    RectTransform* ViewRect() const;
    void MoveContent(float screenPixels);

    scene::Handle<RectTransform> _content;
    scene::Handle<RectTransform> _viewport;
    bool _vertical = true;
};

} // namespace engine::ui
