/*
 * Forwards to the auth service and hands its token to the awaiting caller; the auth object must
 * outlive the task.
 */
#include "game/DebugTools/DebugGetAuthToken.h"

#include "game/Authentication/IOrvellsFirebaseAuth.h"

namespace game {

engine::Task<std::string> DebugGetAuthToken::GetToken() {
    co_return co_await _auth.GetAuthToken();
}

} // namespace game
