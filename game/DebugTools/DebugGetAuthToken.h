#pragma once

#include "engine/async/Task.h"

#include <string>

namespace game {

class IOrvellsFirebaseAuth;

// The current ID token for debugging calls by hand; it is never logged or shown here.
class DebugGetAuthToken {
public:
    explicit DebugGetAuthToken(IOrvellsFirebaseAuth& auth) : _auth(auth) {}

    engine::Task<std::string> GetToken();

private:
    IOrvellsFirebaseAuth& _auth;
};

} // namespace game
