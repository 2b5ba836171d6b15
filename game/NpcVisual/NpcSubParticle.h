#pragma once

#include "engine/scene/Component.h"

namespace game {

class NpcParticle;

// A part of a companion particle that fades with it.
class NpcSubParticle : public engine::scene::Component {
public:
    virtual void Initialize(NpcParticle* particle) = 0;
    virtual void OnDestroyScheduled() = 0;
};

} // namespace game
