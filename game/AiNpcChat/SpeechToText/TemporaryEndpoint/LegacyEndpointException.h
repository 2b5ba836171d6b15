#pragma once

#include <stdexcept>
#include <string>

namespace game {

// A transcription reply that cannot be unwrapped, with the reason as its message.
class LegacyEndpointException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace game
