#pragma once

#include <string_view>

namespace game {

// The fixed part of one backend function: where it lives, how it is called and whether its reply is read.
struct EndpointDefinition {
    // The function's path below the backend base address, e.g. "get-user-init-data-v10".
    std::string_view Path;
    // "GET" or "POST".
    std::string_view Method;
    // The body's content type; empty when the body goes without one of the game's own.
    std::string_view ContentType;
    // Whether the reply text is read (otherwise it is dropped unread).
    bool ReadsReply = true;
};

} // namespace game
