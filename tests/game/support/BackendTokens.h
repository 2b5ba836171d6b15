#pragma once

#include "engine/text/Base64.h"

#include <string>

namespace testsupport {

// An unsigned ID token naming the user, as the sign-in emulator issues them (header.payload. with no
// signature); the loopback backend reads the user from its payload.
inline std::string UnsignedIdTokenFor(const std::string& userId) {
    const std::string header = R"({"alg":"none","typ":"JWT"})";
    const std::string payload = R"({"user_id":")" + userId + R"(","sub":")" + userId + R"("})";
    return engine::Base64Encode(header) + "." + engine::Base64Encode(payload) + ".";
}

} // namespace testsupport
