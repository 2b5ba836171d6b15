#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/tween/TweenManager.h"
#include "game/NpcSelection/NpcSelectionServices.h"

#include <glm/glm.hpp>

namespace game {

// Turns the companion's container between its two poses when the orientation changes.
class NpcSelectionTransformController : public engine::scene::Component {
public:
    // Authored: the container, the turn's length in seconds, and the two poses as Euler angles in degrees.
    void SetNpcContainer(engine::scene::GameObject* npcContainer) { _npcContainer = npcContainer; }
    void SetTransitionDuration(float seconds) { _transitionDuration = seconds; }
    void SetRotations(const glm::vec3& defaultRotation, const glm::vec3& npcChatViewRotation) {
        _defaultRotation = defaultRotation;
        _npcChatViewRotation = npcChatViewRotation;
    }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

private:
    void OnNpcOrientationUpdated(NpcSelectionServices* sender, const engine::EmptyArgs& args);

    engine::scene::Handle<engine::scene::GameObject> _npcContainer;
    float _transitionDuration = 0.25f;
    glm::vec3 _defaultRotation{0.0f};
    glm::vec3 _npcChatViewRotation{0.0f};

    NpcSelectionServices* _npcSelectionServices = nullptr;
    engine::TweenManager* _tweenManager = nullptr;
    NpcSelectionServices::SelectionEvent<engine::EmptyArgs>::ScopedConnection _npcOrientationUpdated;
};

} // namespace game
