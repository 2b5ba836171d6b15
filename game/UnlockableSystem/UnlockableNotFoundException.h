#pragma once

#include <stdexcept>
#include <string>

namespace game {

// A catalogue load of an id that the catalogue does not hold.
class UnlockableNotFoundException : public std::runtime_error {
public:
    explicit UnlockableNotFoundException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace game
