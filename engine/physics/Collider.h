#pragma once

#include "engine/events/EnabledList.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine::physics {

// Where a ray meets a collider's surface.
struct SurfaceHit {
    float Distance = 0.0f;
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f};
};

// A shape that ray casts can hit, placed by its object's transform. Only colliders that are enabled on
// active objects take part (from OnEnable to OnDisable). A ray whose origin lies inside a collider (or
// on its surface) does not hit that collider.
class Collider : public scene::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The first point where the ray enters the shape, at a distance of 0 or more along it.
    virtual std::optional<SurfaceHit> Intersect(const Ray& ray) const = 0;

private:
    EnabledList<Collider> _enabled;
};

// A box around `Center` with edge lengths `Size`, both in the object's local space (rotated and scaled
// with it).
class BoxCollider : public Collider {
public:
    glm::vec3 GetCenter() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }
    glm::vec3 GetSize() const { return _size; }
    void SetSize(const glm::vec3& size) { _size = glm::abs(size); }

    std::optional<SurfaceHit> Intersect(const Ray& ray) const override;

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

// A sphere around `Center` (local space). Its world radius is `Radius` times the largest absolute
// component of the object's lossy scale, so it stays a sphere under any scale.
class SphereCollider : public Collider {
public:
    glm::vec3 GetCenter() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }
    float GetRadius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius < 0.0f ? 0.0f : radius; }

    std::optional<SurfaceHit> Intersect(const Ray& ray) const override;

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

} // namespace engine::physics
