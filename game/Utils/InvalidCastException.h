#pragma once

#include <stdexcept>
#include <string>

namespace game {

// An object that is not of the kind asked for.
class InvalidCastException : public std::runtime_error {
public:
    explicit InvalidCastException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace game
