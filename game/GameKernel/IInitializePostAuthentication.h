#pragma once

#include "engine/async/Task.h"

namespace game {

// Run by the sign-in facade after every successful sign-in, and at start-up when a user is signed in.
// All implementations are started together and awaited as one.
class IInitializePostAuthentication {
public:
    virtual ~IInitializePostAuthentication() = default;
    virtual engine::Task<void> Initialize() = 0;
};

} // namespace game
