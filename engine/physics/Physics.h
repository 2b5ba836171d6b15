#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Ray.h"

#include <limits>
#include <vector>

namespace engine::scene {
class GameObject;
}

namespace engine::physics {

// Layer masks: bit n stands for layer n (GameObject::GetLayer).
constexpr int AllLayers = -1;
constexpr int LayerBit(int layer) {
    return static_cast<int>(1u << static_cast<unsigned>(layer));
}

struct RaycastHit {
    Collider* HitCollider = nullptr;
    float Distance = 0.0f;
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f};

    scene::GameObject& GetGameObject() const { return HitCollider->GetGameObject(); }
};

// Every collider the ray hits within `maxDistance` (unlimited by default) whose object's layer is in
// `layerMask`, nearest first; hits at equal distances keep the order in which their colliders were
// enabled. Looks at the enabled colliders of this thread's scenes.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                   int layerMask = AllLayers);

} // namespace engine::physics
