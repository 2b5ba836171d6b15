/*
 * Listens for orientation changes and tweens the container's local rotation towards the matching
 * pose. The container's transform is the key under which a turn is started and killed, so a new
 * turn can replace the one before it. Inject must run before OnInjected, which uses the resolved
 * services.
 */
#include "game/NpcSelection/NpcSelectionTransformController.h"

#include "engine/di/Container.h"

namespace game {

void NpcSelectionTransformController::Inject(engine::di::Injector& injector) {
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _tweenManager = injector.Resolve<engine::TweenManager>();
}

void NpcSelectionTransformController::OnInjected() {
    _npcOrientationUpdated = _npcSelectionServices->NpcOrientationUpdatedEvent().Subscribe(
        this, &NpcSelectionTransformController::OnNpcOrientationUpdated);
}

void NpcSelectionTransformController::OnDestroy() {
    // Disconnected first, so no orientation change can start another turn after the kill.
    _npcOrientationUpdated.Disconnect();
    if (_npcContainer && _tweenManager) {
        _tweenManager->Kill(&_npcContainer->GetTransform());
    }
}

void NpcSelectionTransformController::OnNpcOrientationUpdated(NpcSelectionServices*,
                                                              const engine::EmptyArgs&) {
    engine::scene::GameObject* container = _npcContainer.Get();
    if (!container) {
        return;
    }
    const glm::vec3 target = _npcSelectionServices->NpcOrientation() == NpcOrientation::NpcChatView
                                 ? _npcChatViewRotation
                                 : _defaultRotation;
    engine::scene::Transform* transform = &container->GetTransform();
    // A turn still under way would go on writing the same rotation as the new one.
    _tweenManager->Kill(transform);
    // The tween runs on after this call returns, so its callbacks hold a handle and test it on
    // each use instead of keeping a raw pointer.
    engine::scene::Handle<engine::scene::GameObject> handle(container);
    _tweenManager->RotateTo(
        [handle] { return handle ? handle->GetTransform().GetLocalRotation() : glm::quat(1, 0, 0, 0); },
        [handle](glm::quat rotation) {
            if (handle) {
                handle->GetTransform().SetLocalRotation(rotation);
            }
        },
        target, _transitionDuration, transform);
}

} // namespace game
