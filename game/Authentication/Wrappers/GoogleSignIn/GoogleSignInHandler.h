#pragma once

#include "game/Authentication/Wrappers/GoogleSignIn/GoogleSignInHandlerReal.h"

namespace game {

// The Google sign-in this build uses.
class GoogleSignInHandler final : public GoogleSignInHandlerReal {
public:
    using GoogleSignInHandlerReal::GoogleSignInHandlerReal;
};

} // namespace game
