/*
 * Casts a ray against the enabled colliders, dropping those outside the layer mask before the
 * costlier shape test, and sorts the hits by distance.
 */
#include "engine/physics/Physics.h"

#include "engine/scene/GameObject.h"

#include <utility>

namespace engine::physics {

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    for (const auto& slot : EnabledList<Collider>::All()) {
        Collider* collider = *slot;
        // Slots in the list can be empty and are skipped.
        if (!collider) {
            continue;
        }
        const int layer = collider->GetGameObject().GetLayer();
        // Unsigned arithmetic keeps layer 31 well defined. Mask 8 admits layer 3 only, as 1 << 3
        // is 8.
        if ((static_cast<unsigned>(layerMask) & (1u << static_cast<unsigned>(layer))) == 0) {
            continue;
        }
        if (const auto surface = collider->Intersect(ray); surface && surface->Distance <= maxDistance) {
            hits.push_back({collider, surface->Distance, surface->Point, surface->Normal});
        }
    }
    // Stable insertion sort: few hits per ray, and no temporary buffer.
    for (std::size_t i = 1; i < hits.size(); ++i) {
        // The strict comparison leaves hits at equal distances in list order.
        for (std::size_t j = i; j > 0 && hits[j].Distance < hits[j - 1].Distance; --j) {
            std::swap(hits[j], hits[j - 1]);
        }
    }
    return hits;
}

} // namespace engine::physics
