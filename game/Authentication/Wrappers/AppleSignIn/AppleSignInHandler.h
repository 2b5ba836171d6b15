#pragma once

#include "game/Authentication/Wrappers/AppleSignIn/AppleSignInHandlerAlwaysFail.h"

namespace game {

// The Sign in with Apple this build uses: it refuses.
class AppleSignInHandler final : public AppleSignInHandlerAlwaysFail {};

} // namespace game
