#pragma once

#include <string_view>

namespace game {

// The address test of the e-mail views: the text, trimmed, must not end with "." and must be a bare mail
// address (local-part@domain, no display name, no angle brackets).
bool IsValidEmailAddress(std::string_view text);

} // namespace game
