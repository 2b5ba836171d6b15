#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

#include <glm/glm.hpp>

namespace game {

// Turns pointer drags over its UI element into swipes. Every drag event measures the pointer from where
// the press started: a distance of at least the threshold raises the swipe of the larger component
// (right or left when the horizontal one is larger, else up or down; equal components count as
// vertical). A drag that stays past the threshold raises its swipe again on every further drag event.
class DragHandler : public engine::scene::Component,
                    public engine::ui::IBeginDragHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IEndDragHandler {
public:
    using SwipeEvent = engine::Event<engine::EmptyArgs, DragHandler>;

    // Authored: screen pixels.
    float GetDragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    SwipeEvent& SwipeRightEvent() { return _swipeRightEvent; }
    SwipeEvent& SwipeLeftEvent() { return _swipeLeftEvent; }
    SwipeEvent& SwipeUpEvent() { return _swipeUpEvent; }
    SwipeEvent& SwipeDownEvent() { return _swipeDownEvent; }

    void OnBeginDrag(const engine::ui::PointerEventData& data) override;
    void OnDrag(const engine::ui::PointerEventData& data) override;
    void OnEndDrag(const engine::ui::PointerEventData& data) override;

private:
    float _dragThreshold = 100.0f;
    glm::vec2 _draggingStartedPos{0.0f};
    SwipeEvent _swipeRightEvent;
    SwipeEvent _swipeLeftEvent;
    SwipeEvent _swipeUpEvent;
    SwipeEvent _swipeDownEvent;
};

} // namespace game
