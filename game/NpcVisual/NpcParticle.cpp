/*
 * Keeps an effect turned to a camera and takes it from its first enable to a delayed destruction.
 * OnEnable sets up the sub-particles and, for a non-looping system, schedules the removal at once;
 * otherwise the effect waits for a DestroyParticle call. Sub-particles are told of the removal
 * before the delay starts, so they can fade during it.
 */
#include "game/NpcVisual/NpcParticle.h"

#include "engine/async/Delay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {

// The rotation whose forward axis (+Z) points along `direction`, up staying up.
glm::quat LookRotation(const glm::vec3& direction) {
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace

void NpcParticle::SetSubParticles(const std::vector<NpcSubParticle*>& subParticles) {
    _subParticles.assign(subParticles.begin(), subParticles.end());
}

void NpcParticle::OnEnable() {
    // Enabling again after a disable must not repeat the setup or the scheduling.
    if (_created) {
        return;
    }
    // Made: the whole template has been injected by now.
    _created = true;
    _renderingCamera = engine::camera::Camera::Main();
    for (const auto& sub : _subParticles) {
        if (NpcSubParticle* target = sub.Get()) {
            target->Initialize(this);
        }
    }
    _particleSystem = GetGameObject().GetComponent<engine::render::ParticleSystem>();
    engine::render::ParticleSystem* system = _particleSystem.Get();
    if (!system) {
        return;
    }
    _isLooping = system->GetLoop();
    if (_isLooping) {
        return;
    }
    // Must be set before DestroyParticle, which uses it for the wait, while sub-particles may read
    // it for their fade: a 2 s system is removed after 2 s, not the default 0.5 s.
    PreDestroyDuration = system->GetDuration();
    DestroyParticle(false);
}

void NpcParticle::DestroyParticle(bool disableParticleSystem) {
    if (_destroyScheduled) {
        return;
    }
    if (engine::render::ParticleSystem* system = _particleSystem.Get(); system && disableParticleSystem) {
        system->Stop();
    }
    _destroyScheduled = true;
    for (const auto& sub : _subParticles) {
        if (NpcSubParticle* target = sub.Get()) {
            target->OnDestroyScheduled();
        }
    }
    // The task runs on unawaited; the token ties its wait to the life of this component.
    RemoveAfterDelay(PreDestroyDuration, GetDestroyCancellationToken()).Forget();
}

engine::Task<void> NpcParticle::RemoveAfterDelay(float seconds, engine::CancellationToken destroyed) {
    co_await engine::Delay(seconds, destroyed);
    GetScene().Destroy(GetGameObject());
}

void NpcParticle::SetCustomRendering(engine::camera::Camera* camera, glm::vec3 viewOffset) {
    _renderingCamera = camera;
    _viewOffset = viewOffset;
    _useCustomRendering = true;
    for (const auto& sub : _subParticles) {
        if (NpcSubParticle* target = sub.Get()) {
            target->Initialize(this);
        }
    }
    Face();
}

void NpcParticle::LateUpdate() {
    Face();
}

void NpcParticle::Face() {
    engine::camera::Camera* camera = _renderingCamera.Get();
    if (!camera) {
        return;
    }
    engine::scene::Transform& transform = GetTransform();
    const engine::scene::Transform& view = camera->GetTransform();
    if (!_useCustomRendering) {
        // Facing against the camera's view direction keeps the effect parallel to the screen
        // wherever it stands.
        transform.SetRotation(LookRotation(-view.Forward()));
        return;
    }
    glm::vec3 toward = view.GetPosition() + _viewOffset - transform.GetPosition();
    // Dropping the height difference leaves a turn about the vertical axis only. A target straight
    // above or below then gives a zero vector, which cannot be normalised, so the last rotation
    // stays.
    toward.y = 0.0f;
    if (glm::dot(toward, toward) > 0.0f) {
        transform.SetRotation(LookRotation(toward));
    }
}

} // namespace game
