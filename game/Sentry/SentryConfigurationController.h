#pragma once

#include "game/GameKernel/IInitializePostAuthentication.h"

namespace sdk {
class ISentry;
}

namespace game {

class IOrvellsFirebaseAuth;

// Files the crash reports under the signed-in user: run in the post-authentication step.
class SentryConfigurationController final : public IInitializePostAuthentication {
public:
    SentryConfigurationController(IOrvellsFirebaseAuth& auth, sdk::ISentry& sentry)
        : _auth(auth), _sentry(sentry) {}

    // Sets the crash-report user to the user id; already complete when it returns.
    engine::Task<void> Initialize() override;

private:
    IOrvellsFirebaseAuth& _auth;
    sdk::ISentry& _sentry;
};

} // namespace game
