/*
 * Distinguishes a time-out from other failures; only Success counts as signed in.
 */
#pragma once

namespace game {

enum class SignInResultType { Failure = 0, Success = 1, Timeout = 2 };

} // namespace game
