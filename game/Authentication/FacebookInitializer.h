#pragma once

#include "engine/async/TaskCompletionSource.h"
#include "sdk/facebook/IFacebookSdk.h"

#include <memory>

namespace game {

// Launch task: starts the Facebook SDK and waits until it reports back, at most
// InitializationTimeoutSeconds of game time (then it logs a warning and the launch goes on).
class FacebookInitializer {
public:
    static constexpr double InitializationTimeoutSeconds = 15;

    explicit FacebookInitializer(sdk::IFacebookSdk& facebook) : _facebook(facebook) {}

    engine::Task<void> Initialize();

private:
    sdk::IFacebookSdk& _facebook;
    std::shared_ptr<engine::TaskCompletionSource<void>> _completion;
};

} // namespace game
