#pragma once

#include "engine/events/Event.h"

#include <string>

namespace sdk {
class ISmartlook;
}

namespace game {

class IOrvellsFirebaseAuth;

// Names the session recordings after the user at every successful sign-in (and at every start with a
// stored sign-in).
class SmartlookOrvellsInitializer {
public:
    SmartlookOrvellsInitializer(IOrvellsFirebaseAuth& auth, sdk::ISmartlook& smartlook)
        : _auth(auth), _smartlook(smartlook) {}
    SmartlookOrvellsInitializer(const SmartlookOrvellsInitializer&) = delete;
    SmartlookOrvellsInitializer& operator=(const SmartlookOrvellsInitializer&) = delete;

    // Subscribes to the sign-in successes.
    void OnInjected();

private:
    void SignInSuccess(const std::string& name);

    IOrvellsFirebaseAuth& _auth;
    sdk::ISmartlook& _smartlook;
    engine::Event<std::string>::ScopedConnection _signInSuccess;
};

} // namespace game
