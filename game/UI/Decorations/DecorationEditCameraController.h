#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventSystem.h"

#include <glm/glm.hpp>

namespace game {

class CameraController;

// Pans the DecorationEdit camera while the player drags over its object (the editor's drag area): the
// camera moves against the drag, in its own up and right directions, scaled by the drag speed, and stays
// within the bounds on every axis. Each time it is enabled the camera goes back to where it started.
class DecorationEditCameraController : public engine::scene::Component,
                                       public engine::ui::IBeginDragHandler,
                                       public engine::ui::IDragHandler,
                                       public engine::ui::IEndDragHandler {
public:
    // Editor values.
    void SetConstraints(glm::vec3 minConstraints, glm::vec3 maxConstraints) {
        _minConstraints = minConstraints;
        _maxConstraints = maxConstraints;
    }
    void SetDragSpeed(float dragSpeed) { _dragSpeed = dragSpeed; }

    bool IsDragging() const { return _isDragging; }

    void OnBeginDrag(const engine::ui::PointerEventData& data) override;
    void OnDrag(const engine::ui::PointerEventData& data) override;
    void OnEndDrag(const engine::ui::PointerEventData& data) override;

    void Inject(engine::di::Injector& injector) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::scene::GameObject* Camera();

    glm::vec3 _minConstraints{-1.0f};
    glm::vec3 _maxConstraints{1.0f};
    float _dragSpeed = 0.01f;

    CameraController* _cameraController = nullptr;
    engine::scene::Handle<engine::scene::GameObject> _camera;
    glm::vec3 _defaultPosition{0.0f};
    bool _isDragging = false;
    glm::vec3 _dragStartCameraPosition{0.0f};
    glm::vec2 _dragStartPointerPosition{0.0f};
    glm::vec3 _targetPosition{0.0f};
};

} // namespace game
