/*
 * Remembers where a press started and turns later drag events into swipe events.
 */
#include "game/Input/DragHandler.h"

#include <cmath>

namespace game {

void DragHandler::OnBeginDrag(const engine::ui::PointerEventData& data) {
    _draggingStartedPos = data.PressPosition;
}

void DragHandler::OnDrag(const engine::ui::PointerEventData& data) {
    const glm::vec2 distance = data.Position - _draggingStartedPos;
    // With a threshold of 100, a distance of (80, 90) has length about 120 and raises the up
    // swipe.
    if (glm::length(distance) < _dragThreshold) {
        return;
    }
    if (std::abs(distance.x) > std::abs(distance.y)) {
        (distance.x > 0 ? _swipeRightEvent : _swipeLeftEvent).Raise(this, {});
    } else {
        (distance.y > 0 ? _swipeUpEvent : _swipeDownEvent).Raise(this, {});
    }
}

void DragHandler::OnEndDrag(const engine::ui::PointerEventData& /*data*/) {}

} // namespace game
