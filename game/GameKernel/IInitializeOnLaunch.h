#pragma once

#include "engine/async/Task.h"

namespace game {

// A service awaited by the kernel at launch, before the sign-in check.
class IInitializeOnLaunch {
public:
    virtual ~IInitializeOnLaunch() = default;
    virtual engine::Task<void> Initialize() = 0;
};

} // namespace game
