#pragma once

#include <string>
#include <string_view>

namespace engine {

// A new random (version 4) GUID from the cryptographic random source, as lower-case text
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" with y one of 8, 9, a, b. Throws std::runtime_error when the
// random source fails.
std::string NewGuid();

// True when the text has exactly the form NewGuid produces.
bool IsValidGuid(std::string_view text);

} // namespace engine
