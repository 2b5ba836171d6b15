#pragma once

#include "game/Authentication/IFirebaseAppProvider.h"

namespace game {

class FirebaseAppProvider final : public IFirebaseAppProvider {
public:
    explicit FirebaseAppProvider(sdk::IFirebaseAuth& auth) : _auth(auth) {}

    // Checks the service's dependencies until a check passes; later calls return at once.
    engine::Task<void> Initialize() override;
    sdk::IFirebaseAuth& GetFirebaseApp() override { return _auth; }

private:
    sdk::IFirebaseAuth& _auth;
    bool _isInitialized = false;
};

} // namespace game
