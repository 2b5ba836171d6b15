#include "engine/physics/Physics.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine::physics {

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    for (const auto& slot : detail::EnabledColliders()) {
        Collider* collider = *slot;
        if (!collider) {
            continue;
        }
        const int layer = collider->GetGameObject().GetLayer();
        if ((static_cast<unsigned>(layerMask) & (1u << static_cast<unsigned>(layer))) == 0) {
            continue;
        }
        if (const auto surface = collider->Intersect(ray); surface && surface->Distance <= maxDistance) {
            hits.push_back({collider, surface->Distance, surface->Point, surface->Normal});
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
    return hits;
}

} // namespace engine::physics
