#pragma once

#include "game/Authentication/Wrappers/FacebookSignIn/FacebookSignInHandlerReal.h"

namespace game {

// The Facebook sign-in this build uses.
class FacebookSignInHandler final : public FacebookSignInHandlerReal {
public:
    using FacebookSignInHandlerReal::FacebookSignInHandlerReal;
};

} // namespace game
