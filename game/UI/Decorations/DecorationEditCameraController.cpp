/*
 * Turns pointer drags into camera movement in two steps: the drag handlers only work out a target
 * position, and LateUpdate clamps it and moves the camera. Each target is measured from the
 * positions saved when the drag began, not from the previous event, so errors do not add up.
 */
#include "game/UI/Decorations/DecorationEditCameraController.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/di/Container.h"
#include "game/CameraControl/CameraController.h"

namespace game {

void DecorationEditCameraController::Inject(engine::di::Injector& injector) {
    _cameraController = injector.Resolve<CameraController>();
    // Looks the camera up early so that its default position is recorded before a drag can move
    // it.
    Camera();
}

engine::scene::GameObject* DecorationEditCameraController::Camera() {
    // A dead handle triggers a new lookup, which also records the new camera's position as the
    // default.
    if (!_camera.IsAlive()) {
        if (engine::camera::VirtualCamera* camera =
                _cameraController->GetCamera(CameraType::DecorationEdit)) {
            _camera = &camera->GetGameObject();
            _defaultPosition = camera->GetTransform().GetPosition();
        }
    }
    return _camera.Get();
}

void DecorationEditCameraController::OnEnable() {
    if (engine::scene::GameObject* camera = Camera()) {
        camera->GetTransform().SetPosition(_defaultPosition);
    }
}

void DecorationEditCameraController::OnBeginDrag(const engine::ui::PointerEventData& data) {
    engine::scene::GameObject* camera = Camera();
    if (!camera) {
        return;
    }
    _isDragging = true;
    _dragStartCameraPosition = camera->GetTransform().GetPosition();
    _dragStartPointerPosition = data.Position;
    // LateUpdate may run before the first OnDrag, so the target must start at the camera and not
    // at the zero left by OnEndDrag.
    _targetPosition = _dragStartCameraPosition;
}

void DecorationEditCameraController::OnDrag(const engine::ui::PointerEventData& data) {
    engine::scene::GameObject* camera = Camera();
    if (!_isDragging || !camera) {
        return;
    }
    // Start minus current gives the opposite direction: at speed 0.01, dragging x from 300 to 200
    // moves the target 1.0 along Right.
    const glm::vec2 distance = (_dragStartPointerPosition - data.Position) * _dragSpeed;
    const engine::scene::Transform& transform = camera->GetTransform();
    _targetPosition = _dragStartCameraPosition + transform.Up() * distance.y + transform.Right() * distance.x;
}

void DecorationEditCameraController::OnEndDrag(const engine::ui::PointerEventData& /*data*/) {
    _isDragging = false;
    _dragStartCameraPosition = glm::vec3(0.0f);
    _dragStartPointerPosition = glm::vec2(0.0f);
    _targetPosition = glm::vec3(0.0f);
}

void DecorationEditCameraController::LateUpdate() {
    if (!_isDragging) {
        return;
    }
    if (engine::scene::GameObject* camera = Camera()) {
        // The stored target itself stays unclamped, so after overshooting a bound the pointer must
        // come back by the same amount before the camera moves.
        camera->GetTransform().SetPosition(glm::clamp(_targetPosition, _minConstraints, _maxConstraints));
    }
}

} // namespace game
