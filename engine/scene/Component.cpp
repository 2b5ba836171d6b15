/*
 * Reaches the transform and scene through the owning object, tells the scene about enable changes,
 * and creates the destroy token source on first request.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine::scene {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

Scene& Component::GetScene() const {
    return _gameObject->GetScene();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Before the component is attached there is no scene to refresh, so only the flag changes.
    if (_gameObject) {
        _gameObject->GetScene().RefreshComponent(*this);
    }
}

CancellationToken Component::GetDestroyCancellationToken() {
    if (!_destroySource) {
        _destroySource = std::make_unique<CancellationTokenSource>();
        // A source created after cancellation is cancelled at once, so late callers don't get a
        // token that looks live.
        if (_tokenCancelled) {
            _destroySource->Cancel();
        }
    }
    return _destroySource->Token();
}

void Component::Inject(di::Injector&) {}

void Component::OnApplicationPause(bool) {}

void Component::OnApplicationFocus(bool) {}

} // namespace engine::scene
