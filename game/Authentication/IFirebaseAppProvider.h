#pragma once

#include "engine/async/Task.h"
#include "sdk/firebase/IFirebaseAuth.h"

namespace game {

// The authentication service and its launch-time dependency check.
class IFirebaseAppProvider {
public:
    virtual ~IFirebaseAppProvider() = default;
    // Fails with FirebaseAppInitializationFailedException when the service cannot be used.
    virtual engine::Task<void> Initialize() = 0;
    virtual sdk::IFirebaseAuth& GetFirebaseApp() = 0;
};

} // namespace game
