#pragma once

#include "engine/async/Task.h"
#include "engine/camera/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/NpcVisual/NpcSubParticle.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

// An effect beside the companion (hearts, notes, sweat). It always faces the camera. A looping particle
// lives until its owner destroys it; any other removes itself once its particle system's run is over.
// A particle without a particle system lives like a looping one.
//
// Its sub-particles are initialised when it is made, so they fade in with it and fade out before it goes.
class NpcParticle : public engine::scene::Component {
public:
    // Seconds between scheduling the removal and the destruction; a non-looping particle takes its
    // particle system's duration instead.
    float PreDestroyDuration = 0.5f;

    // Authored.
    void SetSubParticles(const std::vector<NpcSubParticle*>& subParticles);

    void OnEnable() override;
    void LateUpdate() override;

    // Schedules the removal once (later calls do nothing), stopping the particle system when asked.
    void DestroyParticle(bool disableParticleSystem);
    // Turns only about the vertical axis, toward the camera's position plus `viewOffset`, from now on.
    void SetCustomRendering(engine::camera::Camera* camera, glm::vec3 viewOffset);

    bool IsLooping() const { return _isLooping; }
    bool IsDestroyScheduled() const { return _destroyScheduled; }

private:
    engine::Task<void> RemoveAfterDelay(float seconds, engine::CancellationToken destroyed);
    void Face();

    std::vector<engine::scene::Handle<NpcSubParticle>> _subParticles;
    engine::scene::Handle<engine::camera::Camera> _renderingCamera;
    engine::scene::Handle<engine::render::ParticleSystem> _particleSystem;
    bool _created = false;
    bool _isLooping = false;
    bool _destroyScheduled = false;
    bool _useCustomRendering = false;
    glm::vec3 _viewOffset{0.0f};
};

} // namespace game
