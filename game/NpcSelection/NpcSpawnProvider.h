#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

// Where the room's companion stands (world pose), for the shop's outfit preview. Zero until set.
class NpcSpawnProvider {
public:
    void SetSpawn(const glm::vec3& point, const glm::quat& rotation) {
        _spawnPoint = point;
        _spawnRotation = rotation;
    }
    glm::vec3 GetSpawnPoint() const { return _spawnPoint; }
    glm::quat GetSpawnRotation() const { return _spawnRotation; }

private:
    glm::vec3 _spawnPoint{0.0f};
    glm::quat _spawnRotation{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace game
